#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mivora::framework {

// A scene's record of panel visibility changes as a stack of groups. Showing and then hiding
// the same panel cancels out; a pop takes the last group off. Records can be exported as a
// detached array (fit for the scene changer's history) and imported again.
class PanelStacker {
public:
    class History {
    public:
        History(std::int32_t historyId, std::string name, bool isShow)
            : historyId(historyId), name(std::move(name)), isShow(isShow) {}

        std::int32_t HistoryId() const { return historyId; }
        const std::string& Name() const { return name; }
        bool IsShow() const { return isShow; }
        const std::any& Data() const { return data; }
        void Data(std::any value) { data = std::move(value); }
        // The same four values; the Data object is shared, not copied.
        History Clone() const { return *this; }

    private:
        std::int32_t historyId;
        std::string name;
        bool isShow;
        std::any data;
    };

    class Stack {
    public:
        const std::string& PanelName() const { return panelName; }
        void PanelName(std::string value) { panelName = std::move(value); }
        bool IsShow() const { return isShow; }
        void IsShow(bool value) { isShow = value; }

    private:
        std::string panelName;
        bool isShow = false;
    };

    // An exported record set; null (empty pointer) when there was nothing to export.
    using Histories = std::shared_ptr<std::vector<History>>;

    void Push(const std::string& name, bool isShow);
    void Push(const std::vector<Stack>& panelStacks);
    Histories Pop();
    void SetPanelData(const std::string& panelName, std::any data);
    bool HasHistories() const { return !panelHistories.empty(); }
    void ImportHistories(const Histories& histories);
    Histories ExportHistories() const;
    std::string ToString() const;
    std::int32_t CurrentStackId() const { return currentStackId; }

private:
    void Push(std::int32_t historyId, const std::string& panelName, bool isShow);

    std::vector<History> panelHistories;
    std::int32_t currentStackId = 0;
};

} // namespace mivora::framework
