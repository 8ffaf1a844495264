#pragma once

#include <cstdint>

namespace mivora::diagnosis {

// One answered question: which question, and which of its answers was tapped.
class ResultData {
public:
    ResultData() = default;
    ResultData(std::int32_t mQuestionId, std::int32_t mAnswerId)
        : mQuestionId(mQuestionId), mAnswerId(mAnswerId) {}

    std::int32_t MQuestionId() const { return mQuestionId; }
    void MQuestionId(std::int32_t value) { mQuestionId = value; }
    std::int32_t MAnswerId() const { return mAnswerId; }
    void MAnswerId(std::int32_t value) { mAnswerId = value; }

    bool operator==(const ResultData&) const = default;

private:
    std::int32_t mQuestionId = 0;
    std::int32_t mAnswerId = 0;
};

} // namespace mivora::diagnosis
