/*
 * Describes, for each record type, which JSON keys it has and which setter takes each value.
 * TableReader fetches the list once per table through RecordFields<T>::Get and walks it for every
 * row, looking up each key and calling the bound setter. A new property therefore needs an entry
 * here before it can be filled from a resource.
 */
#pragma once

#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MAnswerModel.h"
#include "masterdata/MAxisModel.h"
#include "masterdata/MColorResultModel.h"
#include "masterdata/MGroupModel.h"
#include "masterdata/MQuestionModel.h"
#include "masterdata/MQuestionSwitchModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mivora::masterdata {

// How one JSON key of a record maps to its property. The key is what the resource holds,
// which is not always the property's name ("MColorName" -> Name).
template <typename T> struct FieldBinding {
    // Matched exactly, including case, against the keys of the JSON object.
    const char* key;
    // Exactly one of the two setters is filled in. TableReader tests this one first and otherwise
    // calls setText without a test, so an entry with both empty would throw
    // std::bad_function_call.
    std::function<void(T&, std::int32_t)> setInt;
    std::function<void(T&, std::string)> setText;
};

// The key table of every record type.
template <typename T> struct RecordFields;

template <> struct RecordFields<MQuestionModel> {
    static std::vector<FieldBinding<MQuestionModel>> Get() {
        using R = MQuestionModel;
        // The entries' order decides which error an author sees when several values of a row are
        // bad: the first in this list. ResultType is cast without a range check, so a 7 in the
        // resource is stored as 7, and ResultTypesName shows it as "Unknown".
        return {
            {"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
            {"ResultType", [](R& r, std::int32_t v) { r.ResultType(static_cast<ResultTypes>(v)); }, nullptr},
            {"MAnimalAxisId", [](R& r, std::int32_t v) { r.MAnimalAxisId(v); }, nullptr},
            {"MAnimalGroupId", [](R& r, std::int32_t v) { r.MAnimalGroupId(v); }, nullptr},
            {"Description", nullptr, [](R& r, std::string v) { r.Description(std::move(v)); }}};
    }
};

template <> struct RecordFields<MAnswerModel> {
    static std::vector<FieldBinding<MAnswerModel>> Get() {
        using R = MAnswerModel;
        // MQuestionId and ResultId are read as bare numbers; whether such rows exist is not looked
        // up here.
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"MQuestionId", [](R& r, std::int32_t v) { r.MQuestionId(v); }, nullptr},
                {"Description", nullptr, [](R& r, std::string v) { r.Description(std::move(v)); }},
                {"ResultId", [](R& r, std::int32_t v) { r.ResultId(v); }, nullptr},
                {"Weight", [](R& r, std::int32_t v) { r.Weight(v); }, nullptr}};
    }
};

template <> struct RecordFields<MQuestionSwitchModel> {
    static std::vector<FieldBinding<MQuestionSwitchModel>> Get() {
        using R = MQuestionSwitchModel;
        // The key is longer than the property: "QuestionEndCount" fills EndCount.
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"QuestionEndCount", [](R& r, std::int32_t v) { r.EndCount(v); }, nullptr}};
    }
};

template <> struct RecordFields<MColorResultModel> {
    static std::vector<FieldBinding<MColorResultModel>> Get() {
        using R = MColorResultModel;
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"MColorName", nullptr, [](R& r, std::string v) { r.Name(std::move(v)); }},
                {"Description", nullptr, [](R& r, std::string v) { r.Description(std::move(v)); }}};
    }
};

template <> struct RecordFields<MAnimalResultModel> {
    static std::vector<FieldBinding<MAnimalResultModel>> Get() {
        using R = MAnimalResultModel;
        // "MAnimalName" fills Name; a plain "Name" key would be ignored as undeclared.
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"MAnimalName", nullptr, [](R& r, std::string v) { r.Name(std::move(v)); }},
                {"Order", [](R& r, std::int32_t v) { r.Order(v); }, nullptr},
                {"Description", nullptr, [](R& r, std::string v) { r.Description(std::move(v)); }}};
    }
};

template <> struct RecordFields<MAxisModel> {
    static std::vector<FieldBinding<MAxisModel>> Get() {
        using R = MAxisModel;
        // The keys spell "Group" while the setters spell "Gruop"; the key must match the resource,
        // the setter the model.
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"MAnimalGroupId1", [](R& r, std::int32_t v) { r.MGruopId1(v); }, nullptr},
                {"MAnimalGroupId2", [](R& r, std::int32_t v) { r.MGruopId2(v); }, nullptr}};
    }
};

template <> struct RecordFields<MGroupModel> {
    static std::vector<FieldBinding<MGroupModel>> Get() {
        using R = MGroupModel;
        // The number at the end of the key picks the member, so the position of an id in the row
        // is kept.
        return {{"Id", [](R& r, std::int32_t v) { r.Id(v); }, nullptr},
                {"MAnimalResultId1", [](R& r, std::int32_t v) { r.MResultId1(v); }, nullptr},
                {"MAnimalResultId2", [](R& r, std::int32_t v) { r.MResultId2(v); }, nullptr},
                {"MAnimalResultId3", [](R& r, std::int32_t v) { r.MResultId3(v); }, nullptr},
                {"MAnimalResultId4", [](R& r, std::int32_t v) { r.MResultId4(v); }, nullptr}};
    }
};

} // namespace mivora::masterdata
