#pragma once

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// The app's fixed names: scenes, resource paths, outside addresses and ad identifiers, and
// the two result enumerations. The addresses and identifiers are kept here, in one place.
class Constant {
public:
    // The sixteen animal results; 0 names no animal (an empty cloud record holds it).
    enum class AnimalTypes : std::int32_t {
        Namakemono = 1,
        Hashibirokou = 2,
        Fenneku = 3,
        Cat = 4,
        Okojo = 5,
        Okapi = 6,
        Buffalo = 7,
        Dog = 8,
        Monkey = 9,
        Kujira = 10,
        Iruka = 11,
        Penguin = 12,
        Kame = 13,
        Fox = 14,
        Kamonohashi = 15,
        Suzume = 16,
    };

    // The six colour results; 0 names no colour.
    enum class ColorTypes : std::int32_t {
        Book = 1,
        Glasses = 2,
        Heart = 3,
        Paker = 4,
        Barbel = 5,
        Sun = 6,
    };

    // Names for log lines ("Suzume", "Sun"). A value without a name (0, or anything a tampered
    // record holds) comes out as its decimal number, so a log line never hides what was there.
    static std::string AnimalTypesName(AnimalTypes value);
    static std::string ColorTypesName(ColorTypes value);

    static constexpr const char* StoreUrl = "market://details?id=jp.mivora.app";
    static constexpr const char* StoreUrlHttps =
        "https://play.google.com/store/apps/details?id=jp.mivora.app";
    static constexpr const char* PolicyUrl = "https://mivora.jp/runefi/privacy-policy.html";
    static constexpr const char* BlogUrl = "https://mivora.jp/blog/";
    static constexpr const char* AdAppId = "ca-app-pub-4817263950182736~5402917368";
    static constexpr const char* AdBannerId = "ca-app-pub-4817263950182736/1093846275";
    static constexpr const char* AdInterstitial = "ca-app-pub-4817263950182736/7726351904";
    static constexpr const char* AdVideoId = "ca-app-pub-4817263950182736/3358120649";

    class SceneNames {
    public:
        static constexpr const char* Common = "Common";
        static constexpr const char* Title = "Title";
        static constexpr const char* Question = "Question";
        static constexpr const char* Advertisement = "Advertisement";
        static constexpr const char* Result = "Result";
    };

    class SoundPaths {
    public:
        static constexpr const char* HomeBgmPath = "Sounds/bgm_home";
        static constexpr const char* QuestionBgmPath = "Sounds/bgm_question";
        static constexpr const char* ResultBgmPath = "Sounds/bgm_result";
        static constexpr const char* ClickSePath = "Sounds/se_click";
        static constexpr const char* Click2SePath = "Sounds/se_click_start";
        static constexpr const char* GasagasaSePath = "Sounds/se_gasagasa";
        static constexpr const char* WhaleSePath = "Sounds/se_whale";
        static constexpr const char* MedalSePath = "Sounds/se_medal";
    };

    class ImagePaths {
    public:
        static constexpr const char* BackgroudPath = "Images/Common/background";
        static constexpr const char* ButtonPath = "Images/Common/button";
        static constexpr const char* QuestionFramePath = "Images/Common/question_frame";
        static constexpr const char* TitleLogoPath = "Images/Title/title_logo";
        static constexpr const char* DiagnosisOverlayPath = "Images/Diagnosis/overlay";
        static constexpr const char* AnswerFramePath = "Images/Common/answer_frame";
        static constexpr const char* PopFramePath = "Images/Common/pop_frame";
    };

    class JsonPaths {
    public:
        static constexpr const char* MQuestionsPath = "MasterData/MQuestions";
        static constexpr const char* MAnswersPath = "MasterData/MAnswers";
        static constexpr const char* MResultsPath = "MasterData/MResults";
        static constexpr const char* MAppSettingsPath = "MasterData/MAppSettings";
    };
};

} // namespace mivora::masterdata
