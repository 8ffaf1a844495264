#include "engine/ui/SemanticsTree.h"

#include "engine/Entity.h"
#include "engine/Screen.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <cmath>
#include <utility>

namespace mivora::engine {

namespace {

using Roles = SemanticsTree::Roles;
using Node = SemanticsTree::Node;

// A picture at least this opaque hides what lies beneath it for the eye (the veil behind a
// dialog is 0.45); a fainter one, or a transparent tap layer, does not.
constexpr float CoverAlpha = 0.3f;
// Below this a text or picture cannot be seen at all.
constexpr float SeenAlpha = 0.05f;
// How far from level a text may lie and still be read: a sign still swinging up is not.
constexpr float UprightSlope = 0.02f;

// Screen pixels: bottom left, top left, top right, bottom right of the rectangle as drawn.
using Quad = std::array<Vector2, 4>;

// Whole pixels, so a reading does not change with every fraction of a pixel something moves.
Rect Bounds(const Quad& quad) {
    float left = quad[0].x;
    float right = quad[0].x;
    float top = quad[0].y;
    float bottom = quad[0].y;
    for (const Vector2& corner : quad) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    left = std::floor(left);
    top = std::floor(top);
    return {left, top, std::ceil(right) - left, std::ceil(bottom) - top};
}

bool Upright(const Quad& quad) {
    Vector2 across = quad[3] - quad[0];
    // Screen y grows downwards: the bottom edge lies below the top one.
    Vector2 up = quad[0] - quad[1];
    return across.x >= 1.0f && up.y >= 1.0f && std::fabs(across.y) <= UprightSlope * across.x;
}

bool OnScreen(const Rect& rect) {
    return rect.XMax() > 0.0f && rect.x < static_cast<float>(Screen::Width()) && rect.YMax() > 0.0f &&
           rect.y < static_cast<float>(Screen::Height());
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The quad of a rectangle is convex (rotated, scaled, maybe mirrored): the point lies on the
// same side of all four edges.
bool Contains(const Quad& quad, Vector2 point) {
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        float side = Cross(quad[(i + 1) % quad.size()] - quad[i], point - quad[i]);
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
    }
    return !(positive && negative);
}

bool Within(const Entity* entity, const Entity& root) {
    for (; entity; entity = entity->Parent()) {
        if (entity == &root) {
            return true;
        }
    }
    return false;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The text as a reader gets it: without its tags, without blank edges. Line breaks inside stay.
std::string Words(const std::string& text) {
    std::string words = TextLayout::StripTags(text);
    std::size_t begin = 0;
    std::size_t end = words.size();
    while (begin < end && IsSpace(words[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(words[end - 1])) {
        --end;
    }
    return words.substr(begin, end - begin);
}

float SeenAlphaOf(const Entity& entity) {
    float alpha = AlphaGroup::HierarchyAlpha(entity);
    if (auto* graphic = entity.GetComponent<Graphic>(); graphic && graphic->Enabled()) {
        alpha *= graphic->Color().a;
    }
    return alpha;
}

} // namespace

// One walk over the canvases in draw order: every object that means something becomes a
// candidate, and every picture opaque enough to hide what it covers is noted with its place in
// the draw order, so the candidates it covers can be left out at the end.
class SemanticsTree::Reader {
public:
    explicit Reader(SemanticsTree& tree) : tree_(tree) {}

    std::vector<Node> Read() {
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
            // Where a canvas lies on the screen is the same for all its objects in one reading.
            places_[canvas] = {canvas->PixelRect(), canvas->ScaleFactor()};
            Walk(canvas->GetEntity(), -1, Taken::Nothing);
        }
        return Assemble();
    }

private:
    struct Place {
        Rect pixels;
        float scale;
    };
    struct Piece {
        Rect rect;
        std::string words;
    };

    // As Canvas::CanvasToScreen maps them.
    std::optional<Quad> ScreenQuad(const Entity& entity) const {
        auto* rect = entity.GetComponent<Rectangle>();
        Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        auto place = canvas ? places_.find(canvas) : places_.end();
        if (place == places_.end()) {
            return std::nullopt;
        }
        const Place& at = place->second;
        Quad quad = rect->CanvasCorners();
        for (Vector2& corner : quad) {
            corner = {at.pixels.x + corner.x * at.scale,
                      at.pixels.y + at.pixels.height - corner.y * at.scale};
        }
        return quad;
    }

    void CollectTexts(const Entity& entity, std::vector<Piece>& pieces) const {
        if (!entity.ActiveSelf() || entity.IsDestroyed()) {
            return;
        }
        auto* label = entity.GetComponent<Label>();
        if (label && label->Enabled() && !label->Typing() && SeenAlphaOf(entity) > SeenAlpha) {
            std::string words = Words(label->Text());
            std::optional<Quad> quad = ScreenQuad(entity);
            if (!words.empty() && quad) {
                pieces.push_back({Bounds(*quad), std::move(words)});
            }
        }
        for (const auto& child : entity.Children()) {
            CollectTexts(*child, pieces);
        }
    }

    // The texts of a subtree, in reading order, as one name.
    std::string TextsOf(const Entity& entity) const {
        std::vector<Piece> pieces;
        CollectTexts(entity, pieces);
        SemanticsTree::SortInReadingOrder(pieces, [](const Piece& piece) { return piece.rect; });
        std::string name;
        for (const Piece& piece : pieces) {
            name += (name.empty() ? "" : " ") + piece.words;
        }
        return name;
    }

    struct Cover {
        int order;
        Quad quad;
        const Entity* entity;
    };
    struct Candidate {
        Node node;
        int order;
        Vector2 centre;
        const Entity* entity;
        int dialog;
        // Buttons are hit-tested instead, as a tap is.
        bool mayBeCovered;
    };

    // How much of a subtree an object above it stands for: a heading or a named picture is the
    // words below it (a button below it is still a button); a button is all of it.
    enum class Taken : int { Nothing = 0, Words, All };

    void Walk(Entity& entity, int dialog, Taken taken) {
        if (!entity.ActiveSelf() || entity.IsDestroyed()) {
            return;
        }
        int order = nextOrder_++;
        NoteCover(entity, order);
        auto* semantics = entity.GetComponent<Semantics>();
        if (taken == Taken::Nothing && semantics && semantics->Role() == Semantics::Roles::Dialog) {
            dialog = OfferDialog(entity, *semantics);
        } else if (taken != Taken::All) {
            taken = std::max(taken, Offer(entity, semantics, taken, order, dialog));
        }
        for (const auto& child : entity.Children()) {
            Walk(*child, dialog, taken);
        }
    }

    void NoteCover(const Entity& entity, int order) {
        for (Image* image : entity.GetComponents<Image>()) {
            if (!image->Enabled() || image->Color().a * AlphaGroup::HierarchyAlpha(entity) < CoverAlpha) {
                continue;
            }
            if (std::optional<Quad> quad = ScreenQuad(entity)) {
                covers_.push_back({order, *quad, &entity});
            }
            return;
        }
    }

    // What of its subtree the object stands for.
    Taken Offer(const Entity& entity, const Semantics* semantics, Taken taken, int order, int dialog) {
        Semantics::Roles role = semantics ? semantics->Role() : Semantics::Roles::Auto;
        std::string given = semantics ? semantics->Name() : std::string();
        bool live = semantics && semantics->Live();
        Button* button = entity.GetComponent<Button>();
        if (button && role != Semantics::Roles::None) {
            OfferButton(entity, *button, given.empty() ? TextsOf(entity) : given, live, order, dialog);
            return Taken::All;
        }
        if (taken == Taken::Words) {
            return taken;
        }
        if (role == Semantics::Roles::Heading || role == Semantics::Roles::Image) {
            std::string name = given.empty() ? TextsOf(entity) : given;
            OfferSeen(entity, role == Semantics::Roles::Heading ? Roles::Heading : Roles::Image, name, live,
                      order, dialog);
            return Taken::Words;
        }
        auto* label = entity.GetComponent<Label>();
        if (label && label->Enabled() && !label->Typing()) {
            OfferSeen(entity, Roles::Text, given.empty() ? Words(label->Text()) : given, live, order, dialog);
        } else if (auto* slider = entity.GetComponent<Slider>(); slider && slider->Enabled()) {
            Candidate* candidate = OfferSeen(entity, Roles::Progress, given, live, order, dialog);
            if (candidate) {
                candidate->node.value = static_cast<int>(std::lround(slider->NormalizedValue() * 100.0f));
            }
        }
        return Taken::Nothing;
    }

    Candidate* OfferSeen(const Entity& entity, Roles role, const std::string& name, bool live, int order,
                         int dialog) {
        std::optional<Quad> quad = ScreenQuad(entity);
        if (name.empty() || !quad || !Upright(*quad) || SeenAlphaOf(entity) <= SeenAlpha) {
            return nullptr;
        }
        Rect bounds = Bounds(*quad);
        if (!OnScreen(bounds)) {
            return nullptr;
        }
        Node node;
        node.role = role;
        node.name = name;
        node.rect = bounds;
        node.live = live;
        Vector2 centre = (quad->at(0) + quad->at(2)) * 0.5f;
        candidates_.push_back({std::move(node), order, centre, &entity, dialog, true});
        return &candidates_.back();
    }

    void OfferButton(const Entity& entity, Button& button, const std::string& name, bool live, int order,
                     int dialog) {
        auto* rect = entity.GetComponent<Rectangle>();
        std::optional<Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt;
        std::optional<Quad> quad = ScreenQuad(entity);
        if (!centre || !quad || name.empty()) {
            return;
        }
        // What a tap at its centre would land on: the button itself (pressable, or shown but not
        // pressable), or something over it.
        Graphic* top = EventSystem::RaycastTop(*centre);
        bool enabled = button.IsInteractable() && EventSystem::HandlerOf(top) == &button;
        if (!enabled && (!top || !Within(&top->GetEntity(), entity))) {
            return;
        }
        Node node;
        node.role = Roles::Button;
        node.name = name;
        node.rect = Bounds(*quad);
        node.enabled = enabled;
        node.live = live;
        candidates_.push_back({std::move(node), order, *centre, &entity, dialog, false});
    }

    int OfferDialog(const Entity& entity, const Semantics& semantics) {
        std::optional<Quad> quad = ScreenQuad(entity);
        Node node;
        node.role = Roles::Dialog;
        node.name = semantics.Name();
        node.rect = quad ? Bounds(*quad) : Rect{};
        node.live = semantics.Live();
        node.id = tree_.IdOf(entity);
        dialogs_.push_back(std::move(node));
        return static_cast<int>(dialogs_.size()) - 1;
    }

    bool Covered(const Candidate& candidate) const {
        for (const Cover& cover : covers_) {
            if (cover.order > candidate.order && !Within(cover.entity, *candidate.entity) &&
                Contains(cover.quad, candidate.centre)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Node> Assemble() {
        std::vector<Node> top;
        for (Candidate& candidate : candidates_) {
            if (candidate.mayBeCovered && Covered(candidate)) {
                continue;
            }
            candidate.node.id = tree_.IdOf(*candidate.entity);
            std::vector<Node>& into =
                candidate.dialog >= 0 ? dialogs_[static_cast<std::size_t>(candidate.dialog)].children : top;
            into.push_back(std::move(candidate.node));
        }
        auto rectOf = [](const Node& node) { return node.rect; };
        for (Node& dialog : dialogs_) {
            if (dialog.children.empty()) {
                // Nothing of it can be seen or pressed (it is covered).
                continue;
            }
            if (dialog.name.empty()) {
                // Named by its first words as built, its title (in reading order a growing window's
                // lines would run together and change the name as it grows).
                for (const Node& child : dialog.children) {
                    if (child.role == Roles::Text || child.role == Roles::Heading) {
                        dialog.name = child.name;
                        break;
                    }
                }
            }
            if (dialog.name.empty()) {
                // No words to say what it is yet (it is still growing): it comes once they can be read.
                continue;
            }
            SortInReadingOrder(dialog.children, rectOf);
            top.push_back(std::move(dialog));
        }
        SortInReadingOrder(top, rectOf);
        return top;
    }

    SemanticsTree& tree_;
    std::map<const Canvas*, Place> places_;
    std::vector<Cover> covers_;
    std::vector<Candidate> candidates_;
    std::vector<Node> dialogs_;
    int nextOrder_ = 0;
};

SemanticsTree::SemanticsTree() = default;
SemanticsTree::~SemanticsTree() = default;

bool SemanticsTree::Update() {
    std::vector<Node> nodes = Reader(*this).Read();
    for (auto it = known_.begin(); it != known_.end();) {
        it = it->second.object.expired() ? known_.erase(it) : std::next(it);
    }
    announcements_.clear();
    std::map<int, std::string> live;
    Announce(nodes, live);
    live_ = std::move(live);
    bool changed = nodes != nodes_;
    nodes_ = std::move(nodes);
    return changed || !announcements_.empty();
}

bool SemanticsTree::Clear() {
    announcements_.clear();
    live_.clear();
    bool had = !nodes_.empty();
    nodes_.clear();
    return had;
}

void SemanticsTree::Announce(const std::vector<Node>& nodes, std::map<int, std::string>& live) {
    for (const Node& node : nodes) {
        if (node.live) {
            auto before = live_.find(node.id);
            if (before == live_.end() || before->second != node.name) {
                announcements_.push_back(node.name);
            }
            live[node.id] = node.name;
        }
        Announce(node.children, live);
    }
}

int SemanticsTree::IdOf(const Entity& entity) {
    auto it = known_.find(&entity);
    if (it != known_.end() && !it->second.object.expired()) {
        return it->second.id;
    }
    // A new object, or a new one where a freed one lived.
    int id = nextId_++;
    known_[&entity] = Known{entity.weak_from_this(), id};
    return id;
}

namespace {

const Node* FindIn(const std::vector<Node>& nodes, int id) {
    for (const Node& node : nodes) {
        if (node.id == id) {
            return &node;
        }
        if (const Node* inside = FindIn(node.children, id)) {
            return inside;
        }
    }
    return nullptr;
}

} // namespace

const Node* SemanticsTree::Find(int id) const {
    return FindIn(nodes_, id);
}

std::optional<Vector2> SemanticsTree::PressPoint(int id) const {
    const Node* node = Find(id);
    if (!node || node->role != Roles::Button || !node->enabled) {
        return std::nullopt;
    }
    for (const auto& [entity, known] : known_) {
        if (known.id != id) {
            continue;
        }
        std::shared_ptr<const Object> alive = known.object.lock();
        if (!alive || alive->IsDestroyed()) {
            return std::nullopt;
        }
        auto* rect = entity->GetComponent<Rectangle>();
        return rect ? rect->ScreenCenter() : std::nullopt;
    }
    return std::nullopt;
}

} // namespace mivora::engine
