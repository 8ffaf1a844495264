/*
 * Checks the list of nodes that describes the screen in words: which buttons and texts are in it,
 * with what role, name, order and state. Each test builds a small screen, calls Update on the
 * tree, directly or through Read, and then looks at the nodes or announcements that this update
 * left. What is covered, faded, turned or off the screen must not be listed, so drawing order and
 * opacity matter as much as the components. The last test closes the loop by tapping where the
 * tree says a button can be pressed.
 */
#include "UiFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Semantics.h"
#include "engine/ui/SemanticsTree.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

#include <functional>
#include <string>
#include <vector>

namespace mivora::engine {
namespace {

using Roles = SemanticsTree::Roles;
using Node = SemanticsTree::Node;

// A screen of the reference size (one canvas unit a pixel, y up in the canvas, down on the
// screen) built from buttons, labels and pictures the way the layouts build them.
class SemanticsTreeTest : public UiFixture {
protected:
    Label* AddText(Entity* parent, const char* name, Vector2 centre, Vector2 size, const std::string& text) {
        Entity* entity = parent->CreateChild(name);
        auto* label = entity->AddComponent<Label>();
        label->Text(text);
        // Texts do not take taps, so a caption never stands between a tap and its button.
        label->RaycastTarget(false);
        label->GetRectangle().Place({0.0f, 0.0f}, size, centre);
        // With the pivot in the middle, the position given is the label's centre, measured from
        // the parent's lower left corner.
        label->GetRectangle().Pivot({0.5f, 0.5f});
        return label;
    }

    // A picture with a button and a caption filling it.
    Button* AddButton(Entity* parent, const char* name, Vector2 centre, Vector2 size,
                      const std::string& text) {
        Image* image = AddImage(parent, name, Color::FromHex(0xF2785C), centre, size);
        auto* button = image->GetEntity().AddComponent<Button>();
        button->OnClick().Connect([this] { ++clicks; });
        if (!text.empty()) {
            // The zero centre and size are only placeholders; Stretch then fits the caption to the
            // button.
            Label* caption = AddText(&image->GetEntity(), "Text", {}, {}, text);
            caption->GetRectangle().Stretch();
        }
        return button;
    }

    // Each call updates the tree first. The tests use the returned list only until the next
    // Update, and copy out ids or names they need for longer.
    const std::vector<Node>& Read() {
        tree.Update();
        return tree.Nodes();
    }

    // Takes one level of nodes; what a dialog holds is read by passing its children.
    static std::vector<std::string> Names(const std::vector<Node>& nodes) {
        std::vector<std::string> names;
        for (const Node& node : nodes) {
            names.push_back(node.name);
        }
        return names;
    }

    // Looks through the top level only and returns null if the name is not there. The pointer
    // leads into the list just read, so it is good until the next update.
    const Node* Named(const std::string& name) {
        for (const Node& node : Read()) {
            if (node.name == name) {
                return &node;
            }
        }
        return nullptr;
    }

    // Lives as long as the test, not the screen: the loops that call TearDown and SetUp keep the
    // same tree, so an update must also drop the nodes of the screen before.
    SemanticsTree tree;
    int clicks = 0;
};

TEST_F(SemanticsTreeTest, AButtonIsThereAsATapWouldFindIt) {
    struct Case {
        const char* name;
        std::function<void(Button&)> setUp;
        bool present;
        bool enabled;
        // Cases that leave the role out expect a button. Role and enabled are compared only if the
        // node is present.
        Roles role = Roles::Button;
    };
    const std::vector<Case> cases = {
        {"reachable: pressable", [](Button&) {}, true, true},
        {"switched off: shown, not pressable", [](Button& b) { b.Interactable(false); }, true, false},
        {"a panel still opening", [](Button& b) { AlphaGroup::On(b.GetEntity()).Interactable(false); }, true,
         false},
        {"disabled component", [](Button& b) { b.Enabled(false); }, true, false},
        {"inactive", [](Button& b) { b.GetEntity().SetActive(false); }, false, false},
        {"behind a transparent blocker",
         [this](Button&) {
             // Invisible, yet it takes the tap, so a button behind it could not be pressed and is
             // not offered.
             AddImage(canvas, "Blocker", Color(0, 0, 0, 0), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         false, false},
        {"hidden under another button (a help row that is shut)",
         [this](Button&) {
             // The cover hides only x 270 to 370 of a button that spans 170 to 470. Losing its
             // middle is enough for the button to be left out.
             AddButton(canvas, "Cover", {320.0f, 568.0f}, {100.0f, 100.0f}, "ふた");
         },
         false, false},
        {"off the screen",
         [](Button& b) {
             // Centred at 900, the 300 wide button spans 750 to 1050, wholly beyond the screen's
             // width of 640.
             b.GetEntity().GetComponent<Rectangle>()->AnchoredPosition({900, 568});
         },
         false, false},
        {"a button that only hurries the screen: its words are text",
         [](Button& b) { Semantics::Mark(b.GetEntity(), Semantics::Roles::None); }, true, true, Roles::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework's own SetUp has already run, so the old screen is taken down before each
        // case builds a new one.
        TearDown();
        SetUp();
        Button* button = AddButton(canvas, "Play", {320.0f, 568.0f}, {300.0f, 100.0f}, "診断スタート");
        c.setUp(*button);
        const Node* node = Named("診断スタート");
        ASSERT_EQ(node != nullptr, c.present);
        if (node) {
            EXPECT_EQ(node->role, c.role);
            EXPECT_EQ(node->enabled, c.enabled);
            // Left is 320 - 150 = 170. The button's upper edge is at 618 in canvas units, so its
            // top on the screen is 1136 - 618 = 518.
            EXPECT_EQ(node->rect, Rect(170.0f, 518.0f, 300.0f, 100.0f)) << "screen pixels, y down";
        }
    }
}

TEST_F(SemanticsTreeTest, TextIsReadWhileItCanBeSeenAsItWillStand) {
    struct Case {
        const char* name;
        std::function<void(Label&)> setUp;
        bool read;
    };
    const std::vector<Case> cases = {
        {"upright and opaque", [](Label&) {}, true},
        {"a sign still lying on its side",
         [](Label& l) {
             l.GetRectangle().LocalEulerAngles({0.0f, 0.0f, -90.0f});
         },
         false},
        {"turned upright again after a full turn",
         [](Label& l) {
             // 360 degrees looks the same as 0, so the text must be judged by how it stands and
             // not by whether its angle is zero.
             l.GetRectangle().LocalEulerAngles({0.0f, 0.0f, 360.0f});
         },
         true},
        {"grown from nothing",
         [](Label& l) {
             l.GetRectangle().LocalScale({0.0f, 0.0f, 0.0f});
         },
         false},
        {"faded out", [](Label& l) { AlphaGroup::On(l.GetEntity()).Alpha(0.0f); }, false},
        {"under an opaque picture drawn over it",
         [this](Label&) {
             // The picture is narrower than the 500 wide label, but it hides the middle of the
             // text.
             AddImage(canvas, "Sticker", Color(1, 1, 1, 1), {320.0f, 568.0f}, {200.0f, 200.0f});
         },
         false},
        {"under a veil behind a dialog",
         [this](Label&) {
             // Partly see-through, at alpha 0.45, and still enough to put the text behind it out
             // of reading.
             AddImage(canvas, "Veil", Color(0, 0, 0, 0.45f), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         false},
        {"under a transparent tap layer",
         [this](Label&) {
             // The same size as the veil but with alpha 0. It hides nothing from the eye, so text
             // stays readable here although a button in the same place would be left out.
             AddImage(canvas, "Layer", Color(0, 0, 0, 0), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         true},
        {"on its own frame",
         [this](Label& l) {
             Image* frame = AddImage(canvas, "Frame", Color(1, 1, 1, 1), {320.0f, 568.0f}, {600.0f, 300.0f});
             // The frame was created after the label and would be drawn over it. As a child of the
             // frame the label is drawn on top again; (300, 150) is the middle of the 600 x 300
             // frame.
             l.GetEntity().SetParent(&frame->GetEntity());
             l.GetRectangle().AnchoredPosition({300.0f, 150.0f});
         },
         true},
        {"empty", [](Label& l) { l.Text(" \n"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Label* label =
            AddText(canvas, "Question", {320.0f, 568.0f}, {500.0f, 100.0f}, "あなたの性別は\nどちらですか？");
        c.setUp(*label);
        const std::vector<Node>& nodes = Read();
        // The exact count also shows that the added pictures, which carry no mark, give no nodes
        // of their own.
        ASSERT_EQ(nodes.size(), c.read ? 1u : 0u);
        if (c.read) {
            EXPECT_EQ(nodes[0].role, Roles::Text);
            EXPECT_EQ(nodes[0].name, "あなたの性別は\nどちらですか？") << "line breaks stay, for the reader";
        }
    }
}

TEST_F(SemanticsTreeTest, TypedTextWaitsUntilItStandsWholeAndIsAnnouncedThen) {
    Label* label = AddText(canvas, "Question", {320.0f, 900.0f}, {500.0f, 100.0f}, "");
    // Live is what makes a change of this text an announcement; the automatic role leaves it plain
    // text.
    Semantics::Mark(label->GetEntity(), Semantics::Roles::Auto).Live(true);
    UiTweens::Text(*label, "<b>好き</b>な色は？", 0.5f);
    // Ten frames have to end before the 0.5 s of typing do, and the forty that follow have to pass
    // them. A change to the fixture's frame step must keep both true.
    Frames(10);
    ASSERT_FALSE(label->Text().empty()) << "typing is under way";
    // Read comes before Announcements because it runs the update that fills them.
    EXPECT_TRUE(Read().empty());
    EXPECT_TRUE(tree.Announcements().empty());
    Frames(40);
    ASSERT_EQ(Names(Read()), std::vector<std::string>{"好きな色は？"}) << "tags are not read";
    EXPECT_EQ(tree.Announcements(), std::vector<std::string>{"好きな色は？"});
    // Announcements belong to the latest update only, so one without changes leaves the list
    // empty.
    EXPECT_FALSE(tree.Update()) << "nothing changed";
    EXPECT_TRUE(tree.Announcements().empty()) << "said once";
    // Set directly, without typing, the new text is whole at once and is announced by the very
    // next update.
    label->Text("次の質問");
    EXPECT_TRUE(tree.Update());
    EXPECT_EQ(tree.Announcements(), std::vector<std::string>{"次の質問"});
}

TEST_F(SemanticsTreeTest, NodesComeInReadingOrderAndKeepTheirIds) {
    // Built in an order unlike the screen's: the grid bottom row first, then a heading above it,
    // and a name whose parts sit below and above each other.
    for (int i = 0; i < 4; ++i) {
        // Runs from right to left: i = 0 puts "8" and "4" at x = 520, i = 3 puts "5" and "1" at x
        // = 100. Creation order is thus the reverse of reading order within a row.
        float x = 100.0f + 140.0f * static_cast<float>(3 - i);
        AddButton(canvas, "Low", {x, 300.0f}, {120.0f, 100.0f}, std::to_string(8 - i));
        AddButton(canvas, "High", {x, 420.0f}, {120.0f, 100.0f}, std::to_string(4 - i));
    }
    Label* name = AddText(canvas, "AnimalName", {320.0f, 900.0f}, {300.0f, 70.0f}, "カモノハシ");
    // Placed from the lower left corner of its parent at (170, 865), so its centre is at (320,
    // 965), above the name at 900. That is why the child's words come first in the joined heading.
    AddText(&name->GetEntity(), "Lead", {150.0f, 100.0f}, {290.0f, 40.0f}, "あなたのどうぶつは");
    // The mark turns the label and the text inside it into one node, with their words joined by a
    // space.
    Semantics::Mark(name->GetEntity(), Semantics::Roles::Heading);
    const std::vector<Node>& nodes = Read();
    // Canvas y goes up, so the row at 420 stands above the one at 300 and is read first, each row
    // from left to right.
    EXPECT_EQ(Names(nodes), (std::vector<std::string>{"あなたのどうぶつは カモノハシ", "1", "2", "3", "4",
                                                      "5", "6", "7", "8"}));
    EXPECT_EQ(nodes[0].role, Roles::Heading);
    std::vector<int> ids;
    for (const Node& node : nodes) {
        ids.push_back(node.id);
    }
    // Five units change the heading's rectangle but not the order, so the ids can be compared
    // position by position.
    name->GetRectangle().AnchoredPosition({320.0f, 905.0f});
    EXPECT_TRUE(tree.Update()) << "the heading moved";
    std::vector<int> again;
    for (const Node& node : tree.Nodes()) {
        again.push_back(node.id);
    }
    EXPECT_EQ(again, ids) << "the same objects keep their ids";
}

TEST_F(SemanticsTreeTest, ADialogHoldsWhatIsOnItAndNothingBehindItIsOffered) {
    AddButton(canvas, "Play", {320.0f, 200.0f}, {300.0f, 100.0f}, "診断スタート");
    AddText(canvas, "Lead", {320.0f, 400.0f}, {500.0f, 40.0f}, "23の質問");
    Image* veil = AddImage(canvas, "Window", Color(0, 0, 0, 0.45f), {320.0f, 568.0f}, {640.0f, 1136.0f});
    // Makes the veil a node that gathers the texts and buttons below it as children instead of
    // leaving them at the top level.
    Semantics::Mark(veil->GetEntity(), Semantics::Roles::Dialog);
    AddText(&veil->GetEntity(), "Title", {320.0f, 800.0f}, {400.0f, 56.0f}, "レビューのお願い");
    AddText(&veil->GetEntity(), "Body", {320.0f, 700.0f}, {400.0f, 100.0f}, "楽しんでいただけましたか？");
    AddButton(&veil->GetEntity(), "Later", {320.0f, 500.0f}, {200.0f, 100.0f}, "あとで")->Interactable(false);
    const std::vector<Node>& nodes = Read();
    ASSERT_EQ(nodes.size(), 1u) << "the play button is covered, the lead veiled";
    const Node& dialog = nodes[0];
    EXPECT_EQ(dialog.role, Roles::Dialog);
    EXPECT_EQ(dialog.name, "レビューのお願い") << "named by its first words";
    EXPECT_EQ(Names(dialog.children),
              (std::vector<std::string>{"レビューのお願い", "楽しんでいただけましたか？", "あとで"}));
    EXPECT_FALSE(dialog.children[2].enabled) << "still opening";

    // Still growing, with no words to read yet: not there.
    for (const char* part : {"Title", "Body"}) {
        // Only the button that cannot be pressed yet is left in the dialog, and that is not enough
        // to list it. The veil still covers the screen behind, so the whole list is empty.
        veil->GetEntity().Find(part)->SetActive(false);
    }
    EXPECT_TRUE(Read().empty());

    veil->GetEntity().SetActive(false);
    // With the dialog gone both come back, the lead first because it stands at 400 and the button
    // at 200.
    EXPECT_EQ(Names(Read()), (std::vector<std::string>{"23の質問", "診断スタート"}));
}

TEST_F(SemanticsTreeTest, NamedPicturesAndProgressAreReadAndOtherPicturesAreNot) {
    // Has no mark and so gives no node. It is added first and lies beneath the rest, where it
    // hides nothing.
    AddImage(canvas, "Background", Color(1, 1, 1, 1), {320.0f, 568.0f}, {640.0f, 1136.0f});
    Image* logo = AddImage(canvas, "Logo", Color(1, 1, 1, 1), {320.0f, 1000.0f}, {560.0f, 200.0f});
    Semantics::Mark(logo->GetEntity(), Semantics::Roles::Heading, "ルネフィ");
    Image* banner = AddImage(canvas, "Banner", Color(0, 0, 0, 1), {320.0f, 50.0f}, {640.0f, 100.0f});
    Semantics::Mark(banner->GetEntity(), Semantics::Roles::Image, "広告");
    Button* close = AddButton(&banner->GetEntity(), "Close", {600.0f, 50.0f}, {60.0f, 60.0f}, "×");
    // The name given here replaces the caption, which is only a sign and would tell a listener
    // little.
    Semantics::Mark(close->GetEntity(), Semantics::Roles::Auto, "広告を閉じる");
    Image* track = AddImage(canvas, "Track", Color(1, 1, 1, 1), {320.0f, 800.0f}, {440.0f, 32.0f});
    auto* slider = track->GetEntity().AddComponent<Slider>();
    slider->Value(0.25f);
    // The automatic role follows the component: a slider is reported as progress, its 0.25 as the
    // whole number 25.
    Semantics::Mark(track->GetEntity(), Semantics::Roles::Auto, "進み具合");
    const std::vector<Node>& nodes = Read();
    EXPECT_EQ(Names(nodes), (std::vector<std::string>{"ルネフィ", "進み具合", "広告", "広告を閉じる"}))
        << "a button on a named picture is still a button";
    EXPECT_EQ(nodes[0].role, Roles::Heading);
    EXPECT_EQ(nodes[1].role, Roles::Progress);
    EXPECT_EQ(nodes[1].value, 25);
    EXPECT_EQ(nodes[2].role, Roles::Image);
}

TEST_F(SemanticsTreeTest, ThePressPointIsWhereATapClicksTheButton) {
    Button* play = AddButton(canvas, "Play", {320.0f, 200.0f}, {300.0f, 100.0f}, "診断スタート");
    Button* off = AddButton(canvas, "Off", {320.0f, 500.0f}, {300.0f, 100.0f}, "とじる");
    off->Interactable(false);
    const std::vector<Node>& nodes = Read();
    ASSERT_EQ(nodes.size(), 2u);
    // The first node is the upper button, at y = 500, though it was added second.
    EXPECT_FALSE(tree.PressPoint(nodes[0].id)) << "とじる is shown, not pressable";
    std::optional<Vector2> point = tree.PressPoint(nodes[1].id);
    ASSERT_TRUE(point);
    // The button's centre (320, 200) turned into screen pixels: 1136 - 200 = 936. It can be queued
    // as a pointer position without converting it.
    EXPECT_EQ(*point, Vector2(320.0f, 936.0f));
    host->Events().QueuePointer(true, *point);
    Frames(1);
    host->Events().QueuePointer(false, *point);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Copied before the update further down replaces the list it comes from.
    int id = nodes[1].id;
    engine->Destroy(&play->GetEntity());
    // The frame lets the removal take effect. The tree is not updated yet and still lists the
    // button, so PressPoint has to notice by itself that it is gone.
    Frames(1);
    EXPECT_FALSE(tree.PressPoint(id)) << "gone";
    EXPECT_TRUE(tree.Update());
    EXPECT_EQ(Names(tree.Nodes()), std::vector<std::string>{"とじる"});
}

} // namespace
} // namespace mivora::engine
