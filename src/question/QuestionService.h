#pragma once

#include "diagnosis/ResultData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "masterdata/Constant.h"
#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MAnswerModel.h"
#include "masterdata/MQuestionModel.h"
#include "question/AnswerController.h"
#include "question/QuestionPanel.h"
#include "result/ResultSceneParameters.h"
#include "rx/Observable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mivora::question {

// The diagnosis: asks the profile questions, then the axis, group and animal questions of the
// master data, each stage chosen by the answers before it, and turns all answers into an animal
// type and a colour type. Records are found by scans in table order, first match, because the
// order of the tables carries meaning.
class QuestionService : public engine::Component {
public:
    enum class AxisTypes : std::int32_t { Inner = 1, Outer = 2 };
    enum class AnimalGroupTypes : std::int32_t { King = 1, Soldier = 2, Craftsman = 3, Expert = 4 };

    using Parameters = result::ResultSceneParameters;
    using AnimalTypes = masterdata::Constant::AnimalTypes;
    using ColorTypes = masterdata::Constant::ColorTypes;
    using Results = std::vector<diagnosis::ResultData>;
    using Answers = std::vector<masterdata::MAnswerModel>;

    // The fixed profile questions and the ids the stages rely on.
    static constexpr std::int32_t GenderQuestionId = 1000;
    static constexpr std::int32_t BirthQuestionId = 2000;
    static constexpr std::int32_t BloodTypeQuestionId = 3000;
    static constexpr std::int32_t ProfileResultId = 99;

    static std::string AxisTypesName(AxisTypes value);
    static std::string AnimalGroupTypesName(AnimalGroupTypes value);

    // Set by the layout.
    void QuestionPanel(question::QuestionPanel* value);
    void AnswerController2(question::AnswerController* value);
    void AnswerController4(question::AnswerController* value);
    void AnswerController12(question::AnswerController* value);

    // The whole diagnosis: one Parameters once the last animal question has been hidden. Builds
    // the profile questions at once; asks nothing until subscribed. A failed selection or
    // translation ends the stream with its error. Virtual so a screen can be driven by a
    // scripted diagnosis.
    virtual rx::Observable<std::shared_ptr<Parameters>> Run();

    rx::CompletionStream RunColorQuestions();
    rx::CompletionStream RunAxisQuestions();
    AxisTypes SelectAxis() const;
    rx::CompletionStream RunGroupQuestions(AxisTypes axisType);
    AnimalGroupTypes SelectGroup() const;
    rx::CompletionStream RunAnimalQuestions(AnimalGroupTypes groupType);
    // Also fills the profile values and the result into the cloud client's current record.
    std::shared_ptr<Parameters> TranslateToResult();

    // The selections on given answers and tables; the members above pass the service's own.
    static AxisTypes SelectAxis(const Results& axisResults, const Results& colorResults,
                                const Answers& bloodTypeAnswers, const Answers& mAnswers);
    static AnimalGroupTypes SelectGroup(const Results& groupResults, const Answers& mAnswers);
    static AnimalTypes SelectAnimal(const Results& animalResults, const Answers& mAnswers,
                                    const std::vector<masterdata::MAnimalResultModel>& mAnimalResults);
    // gender + birth month + blood type, modulo 6, with 0 counting as 6.
    static ColorTypes SelectColor(std::int32_t gender, std::int32_t birthMonth, std::int32_t bloodType);

    const Results& ColorResults() const { return colorResults; }
    const Results& AxisResults() const { return axisResults; }
    const Results& GroupResults() const { return groupResults; }
    const Results& AnimalResults() const { return animalResults; }
    const Answers& GenderAnswers() const { return genderAnswers; }
    const Answers& BirthAnswers() const { return birthAnswers; }
    const Answers& BloodTypeAnswers() const { return bloodTypeAnswers; }

private:
    struct Question {
        masterdata::MQuestionModel model;
        Answers answers;
    };

    // Asks one question: prepare the text, show it with the buttons, wait for one answer, count
    // it, record it, hide both. `resetControl` puts the buttons back at their starting places
    // before they are shown.
    rx::CompletionStream Ask(Question question, engine::Ref<question::AnswerController> control,
                             Results* list, bool resetControl);
    rx::CompletionStream AskAll(std::vector<Question> questions,
                                engine::Ref<question::AnswerController> control, Results* list,
                                bool resetControl);
    // Runs the chain on subscription and forwards only its value: a failure inside it is raised
    // where it happens, and the stream then never delivers.
    static rx::CompletionStream Forwarded(std::function<rx::CompletionStream()> makeChain);
    static std::vector<Question> QuestionsWith(std::vector<masterdata::MQuestionModel> models);
    void BuildProfileQuestions();

    engine::Ref<question::QuestionPanel> questionPanel;
    engine::Ref<question::AnswerController> answerController2;
    engine::Ref<question::AnswerController> answerController4;
    engine::Ref<question::AnswerController> answerController12;

    Results colorResults;
    Results axisResults;
    Results groupResults;
    Results animalResults;
    masterdata::MQuestionModel genderQuestion;
    masterdata::MQuestionModel birthQuestion;
    masterdata::MQuestionModel bloodTypeQuestion;
    Answers genderAnswers;
    Answers birthAnswers;
    Answers bloodTypeAnswers;
};

} // namespace mivora::question
