/*
 * Checks the master data tables against each other and collects what is wrong as a list of
 * violations instead of stopping at the first. CheckFolder reads the five JSON tables and, if all
 * could be read, hands them to Check, which runs the rules over tables already in memory. The
 * rules append to one shared list and do not depend on each other's outcome. The small lookups at
 * the top sort questions into the axis, group and animal stages, and the later rules follow a
 * diagnosis through these stages.
 */
#include "masterdata/DataChecker.h"

#include "engine/Files.h"
#include "masterdata/MasterDataError.h"
#include "masterdata/TableReader.h"

#include <algorithm>
#include <map>
#include <set>

namespace mivora::masterdata {

namespace {

const char* const ResultsRule = "rule 1: one result row per type, distinct Order";
const char* const AnswersRule = "rule 2: unique answer ids, each naming a question";
const char* const CountsRule = "rule 3: answers per question fit the control";
const char* const CandidatesRule = "rule 4: every axis and group has candidates";
const char* const LengthRule = "rule 5: every path is a full diagnosis";
const char* const FitRule = "text fits its control";

// The two ids tell the stage of a question: both 0 chooses the axis, axis 1 with group 0 chooses a
// group within axis 1, and a non-zero group chooses an animal.
bool IsAxisQuestion(const MQuestionModel& q) {
    return q.MAnimalAxisId() == 0 && q.MAnimalGroupId() == 0;
}

// The pointers refer to elements of the tables passed in, so they hold only while those tables
// live and their vectors are not changed.
std::vector<const MAnswerModel*> AnswersOf(const DataChecker::Tables& t, std::int32_t questionId) {
    std::vector<const MAnswerModel*> out;
    for (const auto& a : t.answers) {
        if (a.MQuestionId() == questionId) {
            out.push_back(&a);
        }
    }
    return out;
}

std::vector<const MQuestionModel*> GroupQuestions(const DataChecker::Tables& t, std::int32_t axis) {
    std::vector<const MQuestionModel*> out;
    for (const auto& q : t.questions) {
        if (q.MAnimalAxisId() == axis && q.MAnimalGroupId() == 0) {
            out.push_back(&q);
        }
    }
    return out;
}

// The axis id plays no part here: a question with group 3 belongs to group 3 whatever its axis
// says.
std::vector<const MQuestionModel*> AnimalQuestions(const DataChecker::Tables& t, std::int32_t group) {
    std::vector<const MQuestionModel*> out;
    for (const auto& q : t.questions) {
        if (q.MAnimalGroupId() == group) {
            out.push_back(&q);
        }
    }
    return out;
}

// Groups the answers of an axis's group questions can select.
std::set<std::int32_t> SelectableGroups(const DataChecker::Tables& t, std::int32_t axis) {
    // For group questions an answer's ResultId is a group number. The set drops repeats, so
    // answers scoring 3, 2 and 2 give groups 2 and 3, and each path is checked once.
    std::set<std::int32_t> groups;
    for (const auto* q : GroupQuestions(t, axis)) {
        for (const auto* a : AnswersOf(t, q->Id())) {
            groups.insert(a->ResultId());
        }
    }
    return groups;
}

bool HasAnimalRow(const DataChecker::Tables& t, std::int32_t id) {
    return std::any_of(t.animals.begin(), t.animals.end(), [id](const auto& r) { return r.Id() == id; });
}

// An unreadable file and a text that fails to parse both end as one violation on row 0 plus an
// empty table. An empty result alone therefore does not tell failure from a table without rows;
// the caller has to look at the violation list.
template <typename T>
std::vector<T> ReadTable(const std::string& folder, std::vector<DataChecker::Violation>& out) {
    std::string path = engine::Files::Combine(folder, std::string(T::TableName) + ".json");
    std::string error;
    auto text = engine::Files::ReadAll(path, &error);
    if (!text) {
        out.push_back({T::TableName, 0, "readable table", "cannot read " + path + ": " + error});
        return {};
    }
    try {
        return TableReader::Parse<T>(*text, std::string("MasterData/") + T::TableName);
    } catch (const MasterDataError& e) {
        out.push_back({T::TableName, 0, "readable table", e.what()});
        return {};
    }
}

} // namespace

// Gives, for example, "MAnswers row 12: rule 2: unique answer ids, each naming a question:
// duplicate answer id". Row 0 is used where the finding concerns no single row.
std::string DataChecker::Violation::ToString() const {
    return table + " row " + std::to_string(rowId) + ": " + rule + ": " + detail;
}

std::size_t DataChecker::CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts
        // once, at its first byte. "é" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and
        // does not.
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::vector<DataChecker::Violation> DataChecker::CheckFolder(const std::string& folder) {
    std::vector<Violation> out;
    Tables t;
    // All five reads run before the list is tested, so one call reports every table that cannot be
    // read.
    t.questions = ReadTable<MQuestionModel>(folder, out);
    t.answers = ReadTable<MAnswerModel>(folder, out);
    t.switches = ReadTable<MQuestionSwitchModel>(folder, out);
    t.colors = ReadTable<MColorResultModel>(folder, out);
    t.animals = ReadTable<MAnimalResultModel>(folder, out);
    if (!out.empty()) {
        // The rules look across the tables: with one unread, each would only repeat that it is
        // missing (every answer naming no question, say), burying the one error that matters.
        return out;
    }
    auto more = Check(t);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

std::vector<DataChecker::Violation> DataChecker::Check(const Tables& tables) {
    std::vector<Violation> out;
    CheckResults(tables, out);
    CheckAnswers(tables, out);
    CheckAnswerCounts(tables, out);
    CheckCandidates(tables, out);
    CheckPathLengths(tables, out);
    CheckTextFit(tables, out);
    return out;
}

void DataChecker::CheckResults(const Tables& t, std::vector<Violation>& out) {
    // The bounds here and in the colour loop below are the highest values of AnimalTypes and
    // ColorTypes. A type added there needs its bound raised, or its missing row goes unreported.
    for (std::int32_t id = 1; id <= 16; ++id) {
        if (!HasAnimalRow(t, id)) {
            out.push_back(
                {"MAnimalResults", id, ResultsRule, "no row for animal type " + std::to_string(id)});
        }
    }
    for (std::int32_t id = 1; id <= 6; ++id) {
        bool found =
            std::any_of(t.colors.begin(), t.colors.end(), [id](const auto& r) { return r.Id() == id; });
        if (!found) {
            out.push_back({"MColorResults", id, ResultsRule, "no row for colour type " + std::to_string(id)});
        }
    }
    std::map<std::int32_t, std::int32_t> orders;
    for (const auto& r : t.animals) {
        // emplace keeps the first row that used an Order. If rows 3, 5 and 8 all have Order 2,
        // rows 5 and 8 are each reported against row 3.
        auto [it, fresh] = orders.emplace(r.Order(), r.Id());
        if (!fresh) {
            out.push_back(
                {"MAnimalResults", r.Id(), ResultsRule,
                 "Order " + std::to_string(r.Order()) + " also used by row " + std::to_string(it->second)});
        }
        if (r.Name().empty()) {
            out.push_back({"MAnimalResults", r.Id(), ResultsRule, "empty name"});
        }
    }
    for (const auto& r : t.colors) {
        if (r.Name().empty()) {
            out.push_back({"MColorResults", r.Id(), ResultsRule, "empty name"});
        }
        if (r.Description().empty()) {
            out.push_back({"MColorResults", r.Id(), ResultsRule, "no Description"});
        }
    }
    // The result detail shows the description; without one the screen is blank.
    for (const auto& r : t.animals) {
        if (r.Description().empty()) {
            out.push_back({"MAnimalResults", r.Id(), ResultsRule, "no Description"});
        }
    }
}

void DataChecker::CheckAnswers(const Tables& t, std::vector<Violation>& out) {
    std::set<std::int32_t> seen;
    for (const auto& a : t.answers) {
        // The first row with an id passes and each later one is reported: three rows with id 7
        // give two violations.
        if (!seen.insert(a.Id()).second) {
            out.push_back({"MAnswers", a.Id(), AnswersRule, "duplicate answer id"});
        }
        bool known = std::any_of(t.questions.begin(), t.questions.end(),
                                 [&a](const auto& q) { return q.Id() == a.MQuestionId(); });
        if (!known) {
            out.push_back({"MAnswers", a.Id(), AnswersRule,
                           "MQuestionId " + std::to_string(a.MQuestionId()) + " names no question"});
        }
    }
}

void DataChecker::CheckAnswerCounts(const Tables& t, std::vector<Violation>& out) {
    for (const auto& q : t.questions) {
        std::size_t n = AnswersOf(t, q.Id()).size();
        // Axis and group questions use the two-button control, animal questions the four-button
        // one. Three answers are thus too many for a group question but fit an animal question.
        std::size_t limit = q.MAnimalGroupId() == 0 ? 2 : 4;
        if (n == 0) {
            out.push_back({"MQuestions", q.Id(), CountsRule, "no answer"});
        } else if (n > limit) {
            out.push_back(
                {"MQuestions", q.Id(), CountsRule,
                 std::to_string(n) + " answers, the control has " + std::to_string(limit) + " buttons"});
        }
    }
}

void DataChecker::CheckCandidates(const Tables& t, std::vector<Violation>& out) {
    for (std::int32_t axis = 1; axis <= 2; ++axis) {
        auto groups = SelectableGroups(t, axis);
        // One group from 1 to 4 is enough, so groups 3 and 9 pass here; the loop below then tests
        // both. With no groups at all, this violation is the only one for the axis.
        bool scoresGroup =
            std::any_of(groups.begin(), groups.end(), [](std::int32_t g) { return g >= 1 && g <= 4; });
        if (!scoresGroup) {
            out.push_back({"MQuestions", 0, CandidatesRule,
                           "axis " + std::to_string(axis) + " has no group question scoring a group 1-4"});
        }
        for (std::int32_t group : groups) {
            bool candidate = false;
            for (const auto* q : AnimalQuestions(t, group)) {
                for (const auto* a : AnswersOf(t, q->Id())) {
                    // For animal questions ResultId is an animal id. A single answer that scores
                    // an animal with a result row makes the group reachable to an end.
                    candidate = candidate || HasAnimalRow(t, a->ResultId());
                }
            }
            if (!candidate) {
                out.push_back(
                    {"MQuestions", 0, CandidatesRule,
                     "group " + std::to_string(group) + " has no animal question scoring a known animal"});
            }
        }
    }
}

void DataChecker::CheckPathLengths(const Tables& t, std::vector<Violation>& out) {
    int axisCount = static_cast<int>(std::count_if(t.questions.begin(), t.questions.end(), IsAxisQuestion));
    std::vector<int> ends;
    // The ends keep the table's row order and are compared as they stand, so the rows must be in
    // stage order: 5, 3, 9 does not match 3, 5, 9. The same list is held against each path, so the
    // paths must also agree on their stage lengths.
    for (const auto& s : t.switches) {
        ends.push_back(s.EndCount());
    }
    for (std::int32_t axis = 1; axis <= 2; ++axis) {
        int groupCount = static_cast<int>(GroupQuestions(t, axis).size());
        // An axis without selectable groups has no path to measure here; CheckCandidates reports
        // it.
        for (std::int32_t group : SelectableGroups(t, axis)) {
            int animalCount = static_cast<int>(AnimalQuestions(t, group).size());
            // A path asks all questions of its stages. The profile questions count towards the
            // total but not towards the stage ends below.
            int total = ProfileQuestions + axisCount + groupCount + animalCount;
            std::string path = "axis " + std::to_string(axis) + " -> group " + std::to_string(group);
            if (total != FullDiagnosisAnswers) {
                out.push_back({"MQuestions", 0, LengthRule,
                               path + " asks " + std::to_string(total) + " questions, not " +
                                   std::to_string(FullDiagnosisAnswers)});
            }
            std::vector<int> expected;
            // Ends are running totals, and a stage without questions adds none. Counts of 3, 2 and
            // 4 give 3, 5, 9; counts of 3, 0 and 4 give 3, 3, 7, which shrinks to 3, 7; a leading
            // 0 is dropped.
            for (int end : {axisCount, axisCount + groupCount, axisCount + groupCount + animalCount}) {
                if (end > 0 && (expected.empty() || expected.back() != end)) {
                    expected.push_back(end);
                }
            }
            if (ends != expected) {
                out.push_back({"MQuestionSwitches", 0, LengthRule, path + ": the stage ends do not match"});
            }
        }
    }
}

void DataChecker::CheckTextFit(const Tables& t, std::vector<Violation>& out) {
    for (const auto& q : t.questions) {
        // Measured in characters, not bytes: twenty kana take 60 bytes in UTF-8 but count as 20.
        std::size_t n = CharacterCount(q.Description());
        if (n == 0) {
            out.push_back({"MQuestions", q.Id(), FitRule, "no Description"});
        } else if (n > MaxQuestionText) {
            out.push_back({"MQuestions", q.Id(), FitRule,
                           std::to_string(n) + " characters (1 to " + std::to_string(MaxQuestionText) + ")"});
        }
        // The split matches the button counts in CheckAnswerCounts, so both have to change
        // together if a stage gets another control.
        std::size_t limit = q.MAnimalGroupId() == 0 ? MaxTwoButtonAnswer : MaxFourButtonAnswer;
        // Answers are reached through their question, so one that names no question is not
        // measured; CheckAnswers reports it.
        for (const auto* a : AnswersOf(t, q.Id())) {
            std::size_t len = CharacterCount(a->Description());
            if (len == 0) {
                out.push_back({"MAnswers", a->Id(), FitRule, "no Description"});
            } else if (len > limit) {
                out.push_back({"MAnswers", a->Id(), FitRule,
                               std::to_string(len) + " characters (1 to " + std::to_string(limit) + ")"});
            }
        }
    }
}

} // namespace mivora::masterdata
