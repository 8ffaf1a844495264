/*
 * Serves each master-data table from a shared pointer that Access fills on first use, taking the
 * text from ResourceLoader and the rows from TableReader. The public getters differ only in the
 * field and resource name they pass on.
 */
#include "masterdata/MasterDataManager.h"

#include "masterdata/ResourceLoader.h"
#include "masterdata/TableReader.h"

namespace mivora::masterdata {

MasterDataManager& MasterDataManager::Instance() {
    static MasterDataManager instance;
    return instance;
}

template <typename T>
MasterDataManager::Table<T> MasterDataManager::Access(Table<T>& field, const char* name) {
    // Null means not loaded yet; a table with no rows is still a non-null pointer and is not
    // parsed again.
    if (field) {
        return field;
    }
    std::string path = std::string(BasePath) + "/" + name;
    const std::string& text = ResourceLoader::Instance().LoadText(path);
    ++parseCount;
    // Assigned only once Parse has returned, so an exception leaves the field null.
    field = std::make_shared<const std::vector<T>>(TableReader::Parse<T>(text, path));
    return field;
}

MasterDataManager::Table<MQuestionModel> MasterDataManager::MQuestions() {
    return Access(mQuestions, MQuestionsPath);
}

MasterDataManager::Table<MAnswerModel> MasterDataManager::MAnswers() {
    return Access(mAnswers, MAnswersPath);
}

MasterDataManager::Table<MQuestionSwitchModel> MasterDataManager::MQuestionSwitches() {
    return Access(mQuestionSwitch, MQuestionSwitchesPath);
}

MasterDataManager::Table<MColorResultModel> MasterDataManager::MColorResults() {
    return Access(mColorResults, MColorResultsPath);
}

MasterDataManager::Table<MAnimalResultModel> MasterDataManager::MAnimalResults() {
    return Access(mAnimalResults, MAnimalResultsPath);
}

void MasterDataManager::ResetForTests() {
    // Drops only this reference: a caller still holding the table keeps its rows.
    mQuestions.reset();
    mAnswers.reset();
    mQuestionSwitch.reset();
    mColorResults.reset();
    mAnimalResults.reset();
    parseCount = 0;
}

} // namespace mivora::masterdata
