/*
 * Runs a diagnosis as one reactive chain and turns the answers into a result. Run asks three
 * profile questions and then the axis questions; their answers pick the axis, the axis picks the
 * group questions, those pick the group, and the group picks the animal questions. Ask takes one
 * question from preparing the panel to hiding it and appends the answer to the list of its stage.
 * The Select methods score these lists, so a stage has to be finished before its selection runs.
 * TranslateToResult writes the outcome to the current record and to the parameters handed on.
 */
#include "question/QuestionService.h"

#include "cloud/FirebaseConnerctor.h"
#include "engine/Log.h"
#include "masterdata/MasterDataManager.h"
#include "question/AnswerController.h"
#include "question/QuestionPanel.h"
#include "rx/Return.h"
#include "rx/WhenAll.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace mivora::question {

using diagnosis::ResultData;
using masterdata::MAnswerModel;
using masterdata::MQuestionModel;
using question::AnswerController;

namespace {

// Turns a reference that may have gone empty into a plain one, or throws with the name of what is
// missing. Callers look the target up again at each step and do not keep the result across
// asynchronous steps, where the object could be destroyed.
template <typename T> T& Live(const engine::Ref<T>& ref, const char* what) {
    T* target = ref.Get();
    if (!target) {
        throw std::logic_error(std::string("The question service has no ") + what + ".");
    }
    return *target;
}

// The result points into the list passed in, so it is valid only as long as that list is. An id
// that is not found throws, because a score that silently left out an answer would pick a wrong
// result; the table name only serves the error text.
const MAnswerModel& FindAnswer(const QuestionService::Answers& answers, std::int32_t id, const char* table) {
    auto found =
        std::find_if(answers.begin(), answers.end(), [id](const MAnswerModel& a) { return a.Id() == id; });
    if (found == answers.end()) {
        throw std::runtime_error("No answer with id " + std::to_string(id) + " in " + table + ".");
    }
    return *found;
}

// Profile questions are built here and not read from the master data. Axis and group stay 0
// because these questions are asked by name and never selected by those ids.
MQuestionModel ProfileQuestion(std::int32_t id, const char* description) {
    MQuestionModel question;
    question.Id(id);
    question.ResultType(masterdata::ResultTypes::None);
    question.MAnimalAxisId(0);
    question.MAnimalGroupId(0);
    question.Description(description);
    return question;
}

// Answer ids count up from the question's id; each answer's weight is the value it stands for.
QuestionService::Answers ProfileAnswers(std::int32_t questionId,
                                        const std::vector<std::pair<const char*, std::int32_t>>& entries) {
    QuestionService::Answers answers;
    std::int32_t id = questionId;
    for (const auto& [text, weight] : entries) {
        MAnswerModel answer;
        // The id is raised before it is used, so the first answer gets questionId + 1. Id and
        // weight are separate things: in the blood-type list O is the third entry, with id
        // questionId + 3 but weight 4. The lean in SelectAxis goes by these ids, so the order of
        // the entries matters there.
        answer.Id(++id);
        answer.MQuestionId(questionId);
        answer.Description(text);
        answer.ResultId(QuestionService::ProfileResultId);
        answer.Weight(weight);
        answers.push_back(std::move(answer));
    }
    return answers;
}

// The ordered variant of the JSON type writes the keys in the order they are set here; the plain
// one would sort them by name.
std::string AxisQuestionsJson(const std::vector<MQuestionModel>& questions) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const MQuestionModel& q : questions) {
        nlohmann::ordered_json row;
        row["Id"] = q.Id();
        row["ResultType"] = static_cast<std::int32_t>(q.ResultType());
        row["MAnimalAxisId"] = q.MAnimalAxisId();
        row["MAnimalGroupId"] = q.MAnimalGroupId();
        row["Description"] = q.Description();
        rows.push_back(std::move(row));
    }
    return rows.dump();
}

// Copies the matching rows in table order, which is therefore the order in which the questions are
// asked.
template <typename Predicate> std::vector<MQuestionModel> QuestionsWhere(Predicate predicate) {
    std::vector<MQuestionModel> selected;
    for (const MQuestionModel& q : *masterdata::MasterDataManager::Instance().MQuestions()) {
        if (predicate(q)) {
            selected.push_back(q);
        }
    }
    return selected;
}

// Maps a recorded answer id back to the number it stands for. The list has to be the one the
// question was asked with, otherwise the id is not found and FindAnswer throws.
std::int32_t ProfileValue(const QuestionService::Answers& answers, const ResultData& recorded) {
    return FindAnswer(answers, recorded.MAnswerId(), "the profile answers").Weight();
}

} // namespace

std::string QuestionService::AxisTypesName(AxisTypes value) {
    switch (value) {
    case AxisTypes::Inner:
        return "Inner";
    case AxisTypes::Outer:
        return "Outer";
    }
    // Reached for a number outside the enum, which a cast from an integer can produce; SelectGroup
    // makes such a cast from a ResultId.
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string QuestionService::AnimalGroupTypesName(AnimalGroupTypes value) {
    switch (value) {
    case AnimalGroupTypes::King:
        return "King";
    case AnimalGroupTypes::Soldier:
        return "Soldier";
    case AnimalGroupTypes::Craftsman:
        return "Craftsman";
    case AnimalGroupTypes::Expert:
        return "Expert";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

void QuestionService::QuestionPanel(question::QuestionPanel* value) {
    questionPanel = engine::Ref<question::QuestionPanel>(value);
}
void QuestionService::AnswerController2(AnswerController* value) {
    answerController2 = engine::Ref<AnswerController>(value);
}
void QuestionService::AnswerController4(AnswerController* value) {
    answerController4 = engine::Ref<AnswerController>(value);
}
void QuestionService::AnswerController12(AnswerController* value) {
    answerController12 = engine::Ref<AnswerController>(value);
}

// Each stage is created inside a callback, so its questions are looked up only after the stage
// before has delivered. SelectAxis and SelectGroup sit between the stages because their return
// value is the filter for the next one. The callbacks hold a bare this, so the service has to
// outlive the subscription.
rx::Observable<std::shared_ptr<QuestionService::Parameters>> QuestionService::Run() {
    return RunColorQuestions()
        .FlatMap([this](const rx::Unit&) { return RunAxisQuestions(); })
        .Map([this](const rx::Unit&) { return SelectAxis(); })
        .FlatMap([this](const AxisTypes& axis) { return RunGroupQuestions(axis); })
        .Map([this](const rx::Unit&) { return SelectGroup(); })
        .FlatMap([this](const AnimalGroupTypes& group) { return RunAnimalQuestions(group); })
        .Map([this](const rx::Unit&) { return TranslateToResult(); });
}

void QuestionService::BuildProfileQuestions() {
    genderQuestion = ProfileQuestion(GenderQuestionId, "あなたの性別はどちらですか？");
    birthQuestion = ProfileQuestion(BirthQuestionId, "あなたは何月生まれですか？");
    bloodTypeQuestion = ProfileQuestion(BloodTypeQuestionId, "あなたの血液型はどれですか？");
    genderAnswers = ProfileAnswers(GenderQuestionId, {{"男性", 1}, {"女性", 2}});
    birthAnswers = ProfileAnswers(BirthQuestionId, {{"１月", 1},
                                                    {"２月", 2},
                                                    {"３月", 3},
                                                    {"４月", 4},
                                                    {"５月", 5},
                                                    {"６月", 6},
                                                    {"７月", 7},
                                                    {"８月", 8},
                                                    {"９月", 9},
                                                    {"１０月", 10},
                                                    {"１１月", 11},
                                                    {"１２月", 12}});
    // The blood types in the order people say them; O stands for 4 and AB for 3.
    bloodTypeAnswers = ProfileAnswers(BloodTypeQuestionId, {{"A型", 1}, {"B型", 2}, {"O型", 4}, {"AB型", 3}});
}

// The order gender, birth month, blood type is a contract: TranslateToResult reads colorResults by
// position 0, 1 and 2. The questions are copied into the callbacks, so a chain keeps its own data
// even if the members are built again.
rx::CompletionStream QuestionService::RunColorQuestions() {
    BuildProfileQuestions();
    Question gender{genderQuestion, genderAnswers};
    Question birth{birthQuestion, birthAnswers};
    Question bloodType{bloodTypeQuestion, bloodTypeAnswers};
    return rx::ReturnUnit()
        .FlatMap(
            [this, gender](const rx::Unit&) { return Ask(gender, answerController2, &colorResults, false); })
        .FlatMap(
            [this, birth](const rx::Unit&) { return Ask(birth, answerController12, &colorResults, false); })
        .FlatMap([this, bloodType](const rx::Unit&) {
            return Ask(bloodType, answerController4, &colorResults, false);
        });
}

rx::CompletionStream QuestionService::RunAxisQuestions() {
    // Axis 0 and group 0 together mark the questions asked of everyone, before an axis is known.
    std::vector<MQuestionModel> axisQuestions = QuestionsWhere(
        [](const MQuestionModel& q) { return q.MAnimalAxisId() == 0 && q.MAnimalGroupId() == 0; });
    engine::Log::Info(AxisQuestionsJson(axisQuestions));
    return AskAll(QuestionsWith(std::move(axisQuestions)), answerController2, &axisResults, false);
}

rx::CompletionStream QuestionService::RunGroupQuestions(AxisTypes axisType) {
    return Forwarded([this, axisType] {
        auto axis = static_cast<std::int32_t>(axisType);
        // Group questions carry the chosen axis and still have group 0; the second test keeps out
        // the animal questions, which carry a group.
        std::vector<MQuestionModel> groupQuestions = QuestionsWhere(
            [axis](const MQuestionModel& q) { return q.MAnimalAxisId() == axis && q.MAnimalGroupId() == 0; });
        return AskAll(QuestionsWith(std::move(groupQuestions)), answerController2, &groupResults, false);
    });
}

rx::CompletionStream QuestionService::RunAnimalQuestions(AnimalGroupTypes groupType) {
    return Forwarded([this, groupType] {
        auto group = static_cast<std::int32_t>(groupType);
        std::vector<MQuestionModel> animalQuestions =
            QuestionsWhere([group](const MQuestionModel& q) { return q.MAnimalGroupId() == group; });
        // Every animal question starts from the column's starting places, so its buttons always
        // slide in the same way.
        return AskAll(QuestionsWith(std::move(animalQuestions)), answerController4, &animalResults, true);
    });
}

// Puts off makeChain until someone subscribes, so the table lookup and the building of the
// questions happen then and not when the stage method is called. When the chain delivers, the unit
// is passed on and the stream completed.
rx::CompletionStream QuestionService::Forwarded(std::function<rx::CompletionStream()> makeChain) {
    return rx::Create<rx::Unit>([makeChain](rx::ObserverPtr<rx::Unit> sink) {
        rx::CompletionStream chain = makeChain();
        return chain.Subscribe([sink](const rx::Unit&) {
            sink->OnNext(rx::Unit{});
            sink->OnCompleted();
        });
    });
}

std::vector<QuestionService::Question> QuestionService::QuestionsWith(std::vector<MQuestionModel> models) {
    auto table = masterdata::MasterDataManager::Instance().MAnswers();
    std::vector<Question> questions;
    for (MQuestionModel& model : models) {
        // The model is moved into the question first, which is why the filter below takes the id
        // from question.model and not from the emptied loop variable. Answers keep their table
        // order; a question that no answer refers to gets an empty list.
        Question question{std::move(model), {}};
        std::copy_if(table->begin(), table->end(), std::back_inserter(question.answers),
                     [id = question.model.Id()](const MAnswerModel& a) { return a.MQuestionId() == id; });
        questions.push_back(std::move(question));
    }
    return questions;
}

rx::CompletionStream QuestionService::AskAll(std::vector<Question> questions,
                                             engine::Ref<AnswerController> control, Results* list,
                                             bool resetControl) {
    // Starting from a unit that is delivered at once gives the loop something to extend and makes
    // an empty list of questions pass straight through, with nothing added to the results. With
    // two questions the chain is unit, Ask(first), Ask(second), and the second begins only when
    // the first has been hidden.
    rx::CompletionStream chain = rx::ReturnUnit();
    for (Question& question : questions) {
        chain = chain.FlatMap([this, question = std::move(question), control, list, resetControl](
                                  const rx::Unit&) { return Ask(question, control, list, resetControl); });
    }
    return chain;
}

// One full round: prepare the panel, show question and buttons, wait for the tap, count and record
// it, hide both. The stream delivers only after the hiding, which is what keeps successive
// questions from overlapping. The list is a plain pointer to one of the service's result members
// and has to stay valid until the tap arrives.
rx::CompletionStream QuestionService::Ask(Question question, engine::Ref<AnswerController> control,
                                          Results* list, bool resetControl) {
    auto arguments =
        std::make_shared<question::QuestionPanel::QuestionArguments>(question.model.Description());
    return Live(questionPanel, "question panel")
        .Prepare(arguments)
        .FlatMap([this, question, control, resetControl](const rx::Unit&) {
            AnswerController::AnswerListArguments answerList;
            answerList.MQuestionId(question.model.Id());
            for (const MAnswerModel& answer : question.answers) {
                question::AnswerPanel::AnswerArguments entry;
                entry.MAnswerId(answer.Id());
                entry.Text(answer.Description());
                answerList.Answers().push_back(std::move(entry));
            }
            AnswerController& controller = Live(control, "answer controller");
            // The reset has to come before Show, so that the buttons start sliding from their
            // starting places.
            if (resetControl) {
                controller.Setup();
            }
            // Question and buttons are shown together. The panel delivers when its typing starts,
            // so waiting for both here does not hold back the answer until the text is complete.
            return rx::WhenAll(
                {Live(questionPanel, "question panel").Show(), controller.Show(std::move(answerList))});
        })
        .FlatMap([control](const rx::Unit&) { return Live(control, "answer controller").ToAnswer(); })
        .Tap([this, list](const ResultData& answer) {
            // The bar counts the answer before it is recorded.
            Live(questionPanel, "question panel").Next();
            list->push_back(answer);
        })
        .FlatMap([this, control](const ResultData&) {
            // The next question waits for both to be hidden, as it will use the same panel and
            // perhaps the same controller.
            return rx::WhenAll(
                {Live(questionPanel, "question panel").Hide(), Live(control, "answer controller").Hide()});
        });
}

QuestionService::AxisTypes QuestionService::SelectAxis() const {
    return SelectAxis(axisResults, colorResults, bloodTypeAnswers,
                      *masterdata::MasterDataManager::Instance().MAnswers());
}

QuestionService::AxisTypes QuestionService::SelectAxis(const Results& axisResults,
                                                       const Results& colorResults,
                                                       const Answers& bloodTypeAnswers,
                                                       const Answers& mAnswers) {
    std::int32_t inner = 0;
    std::int32_t outer = 0;
    for (const ResultData& result : axisResults) {
        // The table's weight counts, not the number of answers: two answers of weight 1 and 2 for
        // the inner axis add 3. An answer whose ResultId is neither axis adds nothing.
        const MAnswerModel& answer = FindAnswer(mAnswers, result.MAnswerId(), "MAnswers");
        if (answer.ResultId() == static_cast<std::int32_t>(AxisTypes::Inner)) {
            inner += answer.Weight();
        } else if (answer.ResultId() == static_cast<std::int32_t>(AxisTypes::Outer)) {
            outer += answer.Weight();
        }
    }
    // Found by question id and not by position, so this works whatever the order of the profile
    // answers. Without a blood type there is no lean to apply, hence the throw.
    auto blood = std::find_if(colorResults.begin(), colorResults.end(),
                              [](const ResultData& r) { return r.MQuestionId() == BloodTypeQuestionId; });
    if (blood == colorResults.end()) {
        throw std::runtime_error("The blood type was not answered.");
    }
    std::int32_t bloodId = FindAnswer(bloodTypeAnswers, blood->MAnswerId(), "the blood-type answers").Id();
    // A and O lean one point towards the inner axis, B and AB one point towards the outer; a tie
    // after the lean goes outward.
    bool leansInner = bloodId == BloodTypeQuestionId + 1 || bloodId == BloodTypeQuestionId + 3;
    // With inner 5 and outer 5, type A gives 6 > 5 and so Inner, while type B gives 5 > 6, which
    // fails, and so Outer. With inner 4 and outer 5, type A gives 5 > 5, a tie, and the result is
    // Outer.
    bool isInner = leansInner ? inner + 1 > outer : inner > outer + 1;
    return isInner ? AxisTypes::Inner : AxisTypes::Outer;
}

QuestionService::AnimalGroupTypes QuestionService::SelectGroup() const {
    return SelectGroup(groupResults, *masterdata::MasterDataManager::Instance().MAnswers());
}

QuestionService::AnimalGroupTypes QuestionService::SelectGroup(const Results& groupResults,
                                                               const Answers& mAnswers) {
    // In the order the groups first got points, so a tie goes to the earliest.
    std::vector<std::pair<std::int32_t, std::int32_t>> totals;
    for (const ResultData& result : groupResults) {
        const MAnswerModel& answer = FindAnswer(mAnswers, result.MAnswerId(), "MAnswers");
        auto entry = std::find_if(totals.begin(), totals.end(),
                                  [&answer](const auto& t) { return t.first == answer.ResultId(); });
        if (entry != totals.end()) {
            entry->second += answer.Weight();
        } else {
            totals.emplace_back(answer.ResultId(), answer.Weight());
        }
    }
    // Guards the call to front below, which is undefined on an empty vector.
    if (totals.empty()) {
        throw std::runtime_error("No group question was answered, so no group can be chosen.");
    }
    // The sort has to be stable to keep the tie rule. Answers for group 2, 3, 3, 2 with weight 1
    // each give totals of 2 and 2 in the order 2, 3, so group 2 wins.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return static_cast<AnimalGroupTypes>(totals.front().first);
}

QuestionService::AnimalTypes
QuestionService::SelectAnimal(const Results& animalResults, const Answers& mAnswers,
                              const std::vector<masterdata::MAnimalResultModel>& mAnimalResults) {
    // Points per animal, keyed by the answer's ResultId; operator[] starts a new animal at 0.
    std::map<std::int32_t, std::int32_t> totals;
    for (const ResultData& result : animalResults) {
        const MAnswerModel& answer = FindAnswer(mAnswers, result.MAnswerId(), "MAnswers");
        totals[answer.ResultId()] += answer.Weight();
    }
    struct Ranking {
        std::int32_t animalType;
        std::int32_t score;
        std::int32_t order;
    };
    std::vector<Ranking> ranking;
    for (const auto& animal : mAnimalResults) {
        // Only animals that received an answer enter the ranking, so one without answers cannot
        // win by its Order. A total whose id is not in the animal table is dropped here.
        if (auto total = totals.find(animal.Id()); total != totals.end()) {
            ranking.push_back({animal.Id(), total->second, animal.Order()});
        }
    }
    if (ranking.empty()) {
        throw std::runtime_error("No animal of MAnimalResults scored, so no animal can be chosen.");
    }
    // Two stable passes: by Order first, then by score, so equal scores keep the Order ranking
    // and equal Orders keep the table's.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const Ranking& a, const Ranking& b) { return a.order < b.order; });
    // This pass must come last, as the score outranks Order. Scores 4, 4, 3 with Orders 2, 1, 0
    // are first arranged 3, 4, 4 and then 4, 4, 3, with the animal of Order 1 in front.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const Ranking& a, const Ranking& b) { return a.score > b.score; });
    return static_cast<AnimalTypes>(ranking.front().animalType);
}

QuestionService::ColorTypes QuestionService::SelectColor(std::int32_t gender, std::int32_t birthMonth,
                                                         std::int32_t bloodType) {
    // The colours run from 1 to 6, so a remainder of 0 stands for 6. Gender 1, month 5 and blood
    // type 3 give 9 % 6 = 3; gender 2, month 12 and blood type 4 give 18 % 6 = 0 and so 6.
    std::int32_t remainder = (gender + birthMonth + bloodType) % 6;
    return static_cast<ColorTypes>(remainder == 0 ? 6 : remainder);
}

std::shared_ptr<QuestionService::Parameters> QuestionService::TranslateToResult() {
    auto& tables = masterdata::MasterDataManager::Instance();
    AnimalTypes animal = SelectAnimal(animalResults, *tables.MAnswers(), *tables.MAnimalResults());
    // The three reads below go by position, so fewer than three answers would read past the end of
    // the vector.
    if (colorResults.size() < 3) {
        throw std::runtime_error("The profile questions were not all answered.");
    }
    std::int32_t gender = ProfileValue(genderAnswers, colorResults[0]);
    std::int32_t birthMonth = ProfileValue(birthAnswers, colorResults[1]);
    std::int32_t bloodType = ProfileValue(bloodTypeAnswers, colorResults[2]);
    ColorTypes color = SelectColor(gender, birthMonth, bloodType);

    // Checked before the first write, and after the selections that can throw, so a failure up to
    // here leaves the record as it was.
    std::shared_ptr<cloud::UResult> record = cloud::FirebaseConnerctor::Instance().Result();
    if (!record) {
        throw std::runtime_error("There is no current result record to write the diagnosis into.");
    }
    // The record takes the three profile values as well as the outcome, while the parameters below
    // carry only animal and colour. The numbers are the answers' weights and not their ids.
    record->Gender = gender;
    record->BirthMonth = birthMonth;
    record->BloodType = bloodType;
    record->AnimalType = animal;
    record->ColorType = color;

    auto parameters = std::make_shared<Parameters>();
    parameters->AnimalType(animal);
    parameters->ColorType(color);
    return parameters;
}

} // namespace mivora::question
