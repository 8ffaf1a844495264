#pragma once

#include "base/Rect.h"
#include "base/Vector2.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivora::engine {

class Entity;
class Object;

// The screen as words, for someone who cannot see it: what the UI of the loaded scenes shows
// now, read from its components (and the Semantics marks), in reading order. Buttons are those
// a tap could reach: enabled when a tap at their centre would click them, present but not
// enabled when it would land on them and not click (switched off, a panel still opening), absent
// when something else lies on top there. Texts and pictures count while they are drawn upright,
// visible and not covered by a picture drawn over them; a label that is still being typed out
// waits until it stands whole. Main thread only.
class SemanticsTree {
public:
    enum class Roles : int { Button = 0, Text, Heading, Image, Dialog, Progress };

    struct Node {
        // The same object keeps its id from one reading to the next.
        int id = 0;
        Roles role = Roles::Text;
        std::string name;
        // Screen pixels, origin at the top left: the box around the object as it is drawn.
        Rect rect;
        // Buttons: a tap at their centre would click them now.
        bool enabled = true;
        bool live = false;
        // Progress: how far, 0 to 100.
        int value = 0;
        // A dialog's content.
        std::vector<Node> children;

        bool operator==(const Node&) const = default;
    };

    SemanticsTree();
    ~SemanticsTree();
    SemanticsTree(const SemanticsTree&) = delete;
    SemanticsTree& operator=(const SemanticsTree&) = delete;

    // Reads the screen afresh; true when the reading differs from the last one.
    bool Update();
    // Forgets what the screen shows (nothing of it is seen: a page under its launch screen);
    // true when there was something.
    bool Clear();
    const std::vector<Node>& Nodes() const { return nodes_; }
    // What live objects said in the last Update: those that appeared, or whose words changed.
    const std::vector<std::string>& Announcements() const { return announcements_; }

    // The node of that id in the last reading, or none.
    const Node* Find(int id) const;
    // The screen point a tap on that button aims at, when it is an enabled button of the last
    // reading and still on a canvas; none otherwise.
    std::optional<Vector2> PressPoint(int id) const;

    // Orders items the way a reader goes over a screen: line by line from the top, left to
    // right within a line. Items whose middles lie within half the smaller one's height of each
    // other share a line.
    template <typename T, typename RectOf>
    static void SortInReadingOrder(std::vector<T>& items, RectOf rectOf);

private:
    class Reader;
    struct Known {
        std::weak_ptr<const Object> object;
        int id;
    };

    int IdOf(const Entity& entity);
    void Announce(const std::vector<Node>& nodes, std::map<int, std::string>& live);

    std::vector<Node> nodes_;
    std::vector<std::string> announcements_;
    std::map<int, std::string> live_;
    std::map<const Entity*, Known> known_;
    int nextId_ = 1;
};

template <typename T, typename RectOf>
void SemanticsTree::SortInReadingOrder(std::vector<T>& items, RectOf rectOf) {
    auto middle = [&rectOf](const T& item) { return rectOf(item).Center().y; };
    std::stable_sort(items.begin(), items.end(),
                     [&middle](const T& a, const T& b) { return middle(a) < middle(b); });
    for (std::size_t first = 0; first < items.size();) {
        const Rect lead = rectOf(items[first]);
        std::size_t end = first + 1;
        while (end < items.size()) {
            const Rect next = rectOf(items[end]);
            float reach = 0.5f * std::min(lead.height, next.height);
            if (next.Center().y - lead.Center().y > reach) {
                break;
            }
            ++end;
        }
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [&rectOf](const T& a, const T& b) { return rectOf(a).x < rectOf(b).x; });
        first = end;
    }
}

} // namespace mivora::engine
