#include "TitleFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Semantics.h"
#include "engine/ui/SemanticsTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace mivora::app {
namespace {

using engine::SemanticsTree;
using Roles = SemanticsTree::Roles;
using userdata::ReviewTypes;

// The whole app with its real questions and house ads, played by someone who cannot see the
// screen: all they have is the semantics tree, what it announces and its buttons, each pressed
// where a tap on it lands. They answer a question only once they have heard it.
class ScreenReaderOnlyTest : public testing::TitleFixture {
protected:
    bool StandInQuestion() override { return false; }

    // Every node of the reading, dialogs' content included.
    static void Flatten(const std::vector<SemanticsTree::Node>& nodes,
                        std::vector<SemanticsTree::Node>& out) {
        for (const auto& node : nodes) {
            out.push_back(node);
            Flatten(node.children, out);
        }
    }
    std::vector<SemanticsTree::Node> All() const {
        std::vector<SemanticsTree::Node> all;
        Flatten(tree.Nodes(), all);
        return all;
    }

    // Every button a tap could click now is offered, pressable, where the tap lands (the question
    // frame aside, which only hurries the typing).
    void ExpectEveryReachableButtonOffered() {
        std::set<std::pair<float, float>> offered;
        for (const auto& node : All()) {
            if (auto point = node.role == Roles::Button ? tree.PressPoint(node.id) : std::nullopt) {
                offered.insert({point->x, point->y});
            }
        }
        for (const engine::Scene& scene : session->Engine().Scenes().AllScenes()) {
            for (engine::Entity* root : scene.RootObjects()) {
                for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
                    auto* marks = button->GetEntity().GetComponent<engine::Semantics>();
                    if (!engine::EventSystem::IsReachable(*button) ||
                        (marks && marks->Role() == engine::Semantics::Roles::None)) {
                        continue;
                    }
                    auto centre = button->GetEntity().GetComponent<engine::Rectangle>()->ScreenCenter();
                    EXPECT_TRUE(offered.count({centre->x, centre->y}))
                        << button->GetEntity().Path() << " can be tapped but is not offered";
                }
            }
        }
    }

    const SemanticsTree::Node* Button(const std::string& name) const {
        for (const auto& node : All()) {
            if (node.role == Roles::Button && node.enabled && node.name == name) {
                return tree.Find(node.id);
            }
        }
        return nullptr;
    }

    // The first pressable button in reading order.
    const SemanticsTree::Node* FirstButton() const {
        for (const auto& node : All()) {
            if (node.role == Roles::Button && node.enabled) {
                return tree.Find(node.id);
            }
        }
        return nullptr;
    }

    void Press(const SemanticsTree::Node& node) {
        std::optional<Vector2> point = tree.PressPoint(node.id);
        ASSERT_TRUE(point);
        std::string why;
        Finger finger(*session);
        ASSERT_TRUE(finger.TapAt(*point, why)) << why;
        pressed.push_back(node.name);
        // A moment to hear what the press did.
        session->Wait(0.25);
    }

    // One step of the user: listen, then press what the screen offers.
    void Step() {
        if (tree.Update()) {
            ExpectEveryReachableButtonOffered();
        }
        for (std::string said : tree.Announcements()) {
            // A reader runs the lines of a text on; the screen breaks them where it must.
            said.erase(std::remove(said.begin(), said.end(), '\n'), said.end());
            heard.push_back(said);
        }
        bool onQuestions = session->Engine().Scenes().GetActiveScene().Name() == "Question";
        for (const char* name : {"広告を閉じる", "あとで", "とじる", "タップして結果を見る！",
                                 "タップでくわしく見る", "ホーム"}) {
            if (const auto* node = Button(name)) {
                Press(*node);
                return;
            }
        }
        if (onQuestions && heard.size() > heardAtLastAnswer) {
            if (const auto* node = FirstButton()) {
                heardAtLastAnswer = heard.size();
                ++answers;
                Press(*node);
            }
        }
    }

    std::string LabelText(const std::string& target) {
        return Any(target)->GetComponent<engine::Label>()->Text();
    }

    SemanticsTree tree;
    std::vector<std::string> heard;
    std::vector<std::string> pressed;
    std::size_t heardAtLastAnswer = 0;
    int answers = 0;
};

TEST_F(ScreenReaderOnlyTest, AWholeRoundIsHeardAndFinishedThroughTheSemanticsAlone) {
    ASSERT_TRUE(tree.Update());
    const auto* play = Button("診断スタート");
    ASSERT_TRUE(play) << "the home screen offers 診断スタート";
    const auto* title = tree.Nodes().empty() ? nullptr : &tree.Nodes().front();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name, "リンク")
        << "the help button, top right, which slides the links out, is read first";
    Press(*play);
    std::string resultTitle;
    std::string description;
    std::string animal;
    bool done = session->RunUntil(
        [&] {
            Step();
            // What the detail says, while it is up.
            for (const auto& node :
                 Active("ResultDetail/AnimalNameLabel") ? All() : std::vector<SemanticsTree::Node>{}) {
                if (node.role == Roles::Text && node.name.rfind("あなたは", 0) == 0) {
                    description = node.name;
                    animal = LabelText("ResultDetail/AnimalNameLabel");
                }
            }
            if (resultTitle.empty() && Active("ResultTitle/AnimalTypeLabel") &&
                LabelText("ResultTitle/AnimalTypeLabel") != "？？？") {
                resultTitle =
                    LabelText("ResultTitle/ColorTypeLabel") + " " + LabelText("ResultTitle/AnimalTypeLabel");
            }
            return StoredUser().ReviewType() == ReviewTypes::Later;
        },
        300.0);
    ASSERT_TRUE(done) << "stuck on " << session->Engine().Scenes().GetActiveScene().Name() << " after "
                      << pressed.size() << " presses";
    EXPECT_EQ(answers, 23) << "three profile questions and twenty from the tables, each heard first";
    EXPECT_FALSE(resultTitle.empty());
    EXPECT_NE(std::find(heard.begin(), heard.end(), resultTitle), heard.end())
        << "the result is announced when it appears: " << resultTitle;
    ASSERT_FALSE(animal.empty());
    EXPECT_NE(description.find(animal), std::string::npos) << "the description is read: " << description;
    EXPECT_NE(std::find(heard.begin(), heard.end(), "あなたの性別はどちらですか？"), heard.end())
        << "the first question is announced";
    EXPECT_EQ(session->Engine().Scenes().GetActiveScene().Name(), "Title");
}

} // namespace
} // namespace mivora::app
