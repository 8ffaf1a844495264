// Any bytes given as a master-data table: the reader returns records or throws MasterDataError
// naming the resource, and the checker then judges the tables without crashing or running away.
// The first byte picks the table; the rest is its text. The other tables are the shipped ones,
// so the checker sees one damaged table among sound ones, as after a bad edit.
#include "engine/Files.h"
#include "engine/Utf8.h"
#include "masterdata/DataChecker.h"
#include "masterdata/MAxisModel.h"
#include "masterdata/MGroupModel.h"
#include "masterdata/MasterDataError.h"
#include "masterdata/TableReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace mivora::masterdata;

std::string Shipped(const char* name) {
    std::string path = std::string(MIVORA_SOURCE_ASSETS) + "/MasterData/" + name + ".json";
    auto text = mivora::engine::Files::ReadAll(path, nullptr);
    if (!text) {
        std::abort();
    }
    return *text;
}

const DataChecker::Tables& ShippedTables() {
    static const DataChecker::Tables tables = [] {
        DataChecker::Tables t;
        t.questions = TableReader::Parse<MQuestionModel>(Shipped("MQuestions"), "MQuestions");
        t.answers = TableReader::Parse<MAnswerModel>(Shipped("MAnswers"), "MAnswers");
        t.switches =
            TableReader::Parse<MQuestionSwitchModel>(Shipped("MQuestionSwitches"), "MQuestionSwitches");
        t.colors = TableReader::Parse<MColorResultModel>(Shipped("MColorResults"), "MColorResults");
        t.animals = TableReader::Parse<MAnimalResultModel>(Shipped("MAnimalResults"), "MAnimalResults");
        return t;
    }();
    return tables;
}

void ReadAndCheck(std::uint8_t which, std::string_view text) {
    DataChecker::Tables tables = ShippedTables();
    switch (which % 7) {
    case 0:
        tables.questions = TableReader::Parse<MQuestionModel>(text, "MQuestions");
        break;
    case 1:
        tables.answers = TableReader::Parse<MAnswerModel>(text, "MAnswers");
        break;
    case 2:
        tables.switches = TableReader::Parse<MQuestionSwitchModel>(text, "MQuestionSwitches");
        break;
    case 3:
        tables.colors = TableReader::Parse<MColorResultModel>(text, "MColorResults");
        break;
    case 4:
        tables.animals = TableReader::Parse<MAnimalResultModel>(text, "MAnimalResults");
        break;
    case 5:
        TableReader::Parse<MAxisModel>(text, "MAnimalAxes");
        return;
    default:
        TableReader::Parse<MGroupModel>(text, "MAnimalGruops");
        return;
    }
    for (const auto& violation : DataChecker::Check(tables)) {
        if (violation.ToString().empty()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        ReadAndCheck(data[0], text);
    } catch (const MasterDataError& e) {
        // The clear error: it names the table it is about, and whatever the input held it reads
        // as text.
        if (std::string_view(e.what()).find("M") != 0 || !mivora::engine::Utf8::Valid(e.what())) {
            std::abort();
        }
    }
    return 0;
}
