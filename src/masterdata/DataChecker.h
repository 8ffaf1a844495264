#pragma once

#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MAnswerModel.h"
#include "masterdata/MColorResultModel.h"
#include "masterdata/MQuestionModel.h"
#include "masterdata/MQuestionSwitchModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mivora::masterdata {

// Checks authored master data against what the diagnosis and the screens need of it, so a
// broken table is caught before a user meets a diagnosis that cannot finish.
class DataChecker {
public:
    struct Violation {
        std::string table;
        std::int32_t rowId;
        std::string rule;
        std::string detail;
        std::string ToString() const;
    };

    struct Tables {
        std::vector<MQuestionModel> questions;
        std::vector<MAnswerModel> answers;
        std::vector<MQuestionSwitchModel> switches;
        std::vector<MColorResultModel> colors;
        std::vector<MAnimalResultModel> animals;
    };

    // Longest answer texts, in characters, that still fit their buttons; and the question panel.
    static constexpr std::size_t MaxTwoButtonAnswer = 14;
    static constexpr std::size_t MaxFourButtonAnswer = 12;
    static constexpr std::size_t MaxQuestionText = 40;
    static constexpr int FullDiagnosisAnswers = 23;
    static constexpr int ProfileQuestions = 3;

    // Reads the five tables from a folder; an unreadable table is one violation, and the rules
    // across tables wait until every table reads.
    static std::vector<Violation> CheckFolder(const std::string& folder);
    static std::vector<Violation> Check(const Tables& tables);

    static std::size_t CharacterCount(const std::string& utf8);

private:
    static void CheckResults(const Tables& t, std::vector<Violation>& out);
    static void CheckAnswers(const Tables& t, std::vector<Violation>& out);
    static void CheckAnswerCounts(const Tables& t, std::vector<Violation>& out);
    static void CheckCandidates(const Tables& t, std::vector<Violation>& out);
    static void CheckPathLengths(const Tables& t, std::vector<Violation>& out);
    static void CheckTextFit(const Tables& t, std::vector<Violation>& out);
};

} // namespace mivora::masterdata
