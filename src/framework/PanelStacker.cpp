/*
 * Keeps the list of panel visibility changes and undoes it group by group. Each public push opens
 * a new group id and passes its changes to the private Push, which either adds a record or cancels
 * an opposite one. Pop removes the group of the newest record, while export and import carry
 * records out of the stack and back in.
 */
#include "framework/PanelStacker.h"

#include <algorithm>

namespace mivora::framework {

namespace {

// The text form of a record's data for the dump: texts and numbers as they are, records by
// their type, nothing when there is none.
std::string DataText(const std::any& data) {
    if (!data.has_value()) {
        return std::string();
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn.
    if (const auto* text = std::any_cast<std::string>(&data)) {
        return *text;
    }
    if (const auto* text = std::any_cast<const char*>(&data)) {
        return *text;
    }
    if (const auto* number = std::any_cast<int>(&data)) {
        return std::to_string(*number);
    }
    return data.type().name();
}

} // namespace

// Only the first record of that name is compared. Pushing Menu shown and then Menu hidden leaves
// no record at all, while pushing Menu shown twice leaves two records.
void PanelStacker::Push(std::int32_t historyId, const std::string& panelName, bool isShow) {
    auto it = std::find_if(panelHistories.begin(), panelHistories.end(),
                           [&](const History& h) { return h.Name() == panelName; });
    if (it != panelHistories.end() && it->IsShow() != isShow) {
        panelHistories.erase(it);
        return;
    }
    panelHistories.emplace_back(historyId, panelName, isShow);
}

void PanelStacker::Push(const std::string& name, bool isShow) {
    ++currentStackId;
    Push(currentStackId, name, isShow);
}

// The id rises once for the whole list, so one Pop takes all its remaining records off together.
// The id is used up even when the list is empty or each change cancels out.
void PanelStacker::Push(const std::vector<Stack>& panelStacks) {
    ++currentStackId;
    for (const auto& stack : panelStacks) {
        Push(currentStackId, stack.PanelName(), stack.IsShow());
    }
}

// The group is picked by id, not by position: with ids 1, 2, 2 the two records of group 2 are
// returned and 1 stays. Both parts keep their order. Null means there was nothing to pop.
PanelStacker::Histories PanelStacker::Pop() {
    if (panelHistories.empty()) {
        return nullptr;
    }
    std::int32_t id = panelHistories.back().HistoryId();
    auto group = std::make_shared<std::vector<History>>();
    std::vector<History> rest;
    for (const auto& h : panelHistories) {
        (h.HistoryId() == id ? *group : rest).push_back(h);
    }
    panelHistories = std::move(rest);
    return group;
}

void PanelStacker::SetPanelData(const std::string& panelName, std::any data) {
    auto it = std::find_if(panelHistories.begin(), panelHistories.end(),
                           [&](const History& h) { return h.Name() == panelName; });
    // A panel without a record has nowhere to keep data: nothing happens.
    if (it != panelHistories.end()) {
        it->Data(std::move(data));
    }
}

// Records go through the same Push as live changes, so one that is opposite to a record already
// held cancels it instead of being added. Ids stay as they were exported.
void PanelStacker::ImportHistories(const Histories& histories) {
    if (!histories) {
        return;
    }
    for (const auto& h : *histories) {
        Push(h.HistoryId(), h.Name(), h.IsShow());
    }
}

PanelStacker::Histories PanelStacker::ExportHistories() const {
    if (panelHistories.empty()) {
        return nullptr;
    }
    auto out = std::make_shared<std::vector<History>>();
    for (const auto& h : panelHistories) {
        out->push_back(h.Clone());
    }
    return out;
}

std::string PanelStacker::ToString() const {
    const std::string rule(20, '*');
    std::string out = rule + "\n";
    for (const auto& h : panelHistories) {
        out += "[" + std::to_string(h.HistoryId()) + ", " + h.Name() + ", " +
               (h.IsShow() ? "True" : "False") + ", " + DataText(h.Data()) + "]\n";
    }
    return out + rule + "\n";
}

} // namespace mivora::framework
