/*
 * Holds one answer row as plain values, filled through the setters that RecordFields binds to JSON
 * keys; the ids it carries are not checked here against other tables.
 */
#pragma once

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// One answer of one question: choosing it adds Weight points to ResultId.
class MAnswerModel {
public:
    static constexpr const char* TableName = "MAnswers";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    std::int32_t MQuestionId() const { return mQuestionId; }
    void MQuestionId(std::int32_t value) { mQuestionId = value; }
    const std::string& Description() const { return description; }
    void Description(std::string value) { description = std::move(value); }
    std::int32_t ResultId() const { return resultId; }
    void ResultId(std::int32_t value) { resultId = value; }
    std::int32_t Weight() const { return weight; }
    void Weight(std::int32_t value) { weight = value; }

private:
    std::int32_t id = 0;
    // Refers to a question by its Id; 0 stays when the key is missing.
    std::int32_t mQuestionId = 0;
    std::string description;
    std::int32_t resultId = 0;
    // Signed, so a negative number is stored as it is.
    std::int32_t weight = 0;
};

} // namespace mivora::masterdata
