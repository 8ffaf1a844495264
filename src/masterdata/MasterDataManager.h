#pragma once

#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MAnswerModel.h"
#include "masterdata/MColorResultModel.h"
#include "masterdata/MQuestionModel.h"
#include "masterdata/MQuestionSwitchModel.h"

#include <memory>
#include <string>
#include <vector>

namespace mivora::masterdata {

// The one access point to the master-data tables. Each table is read and parsed on its first
// access and kept, unchanged, for the rest of the run; a table that fails stays absent and is
// tried again on the next access.
class MasterDataManager {
public:
    template <typename T> using Table = std::shared_ptr<const std::vector<T>>;

    static constexpr const char* BasePath = "MasterData";
    static constexpr const char* MQuestionsPath = "MQuestions";
    static constexpr const char* MAnswersPath = "MAnswers";
    static constexpr const char* MQuestionSwitchesPath = "MQuestionSwitches";
    static constexpr const char* MColorResultsPath = "MColorResults";
    static constexpr const char* MAnimalResultsPath = "MAnimalResults";

    static MasterDataManager& Instance();

    Table<MQuestionModel> MQuestions();
    Table<MAnswerModel> MAnswers();
    Table<MQuestionSwitchModel> MQuestionSwitches();
    Table<MColorResultModel> MColorResults();
    Table<MAnimalResultModel> MAnimalResults();

    // How many times a table text was parsed, for tests of the caching rule.
    int ParseCount() const { return parseCount; }
    void ResetForTests();

private:
    template <typename T> Table<T> Access(Table<T>& field, const char* name);

    Table<MQuestionModel> mQuestions;
    Table<MAnswerModel> mAnswers;
    Table<MQuestionSwitchModel> mQuestionSwitch;
    Table<MColorResultModel> mColorResults;
    Table<MAnimalResultModel> mAnimalResults;
    int parseCount = 0;
};

} // namespace mivora::masterdata
