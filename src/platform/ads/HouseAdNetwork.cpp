/*
 * Answers ad loads and shows with the app's own pictures, drawn as entities on a canvas. A load
 * goes through the frame scheduler and fills once no picture of its format is pending; the show
 * then builds a banner or card from sprites, or from flat colours and text where a picture is
 * missing. One card is up at a time, described by its reference, format, close callback and video
 * timer. The close button, the timer and a card found gone at the next show all end in CloseCard,
 * which runs the callback once.
 */
#include "platform/ads/HouseAdNetwork.h"

#include "base/Color.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ImageDecoder.h"
#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "platform/ads/BannerAd.h"
#include "rx/FrameScheduler.h"

#include <string>
#include <vector>

namespace mivora::platform::ads {

namespace {

constexpr Color Navy = Color::FromHex(0x2B3152);
constexpr Color Cream = Color::FromHex(0xFFF6E6);
constexpr Color Coral = Color::FromHex(0xE8644A);
// Needed even when every picture is packaged: it fills the screen around the centred art.
constexpr Color Lavender = Color::FromHex(0xE8DDF3);
constexpr Color White = Color::FromHex(0xFFFFFF);

// The fallback colour is applied only without a sprite. Callers test Sprite() on the result to
// decide whether text has to stand in for the picture.
engine::Image* AddImage(engine::Entity& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                        Color fallback) {
    engine::Entity* entity = parent.CreateChild(name);
    auto* image = entity->AddComponent<engine::Image>();
    if (sprite) {
        image->Sprite(std::move(sprite));
    } else {
        image->Color(fallback);
    }
    return image;
}

engine::Label* AddLabel(engine::Entity& parent, const char* name, const std::string& text, int size,
                        Color color, bool bold) {
    engine::Entity* entity = parent.CreateChild(name);
    auto* label = entity->AddComponent<engine::Label>();
    label->Text(text);
    label->FontSize(size);
    label->FontStyle(bold ? engine::Label::FontStyles::Bold : engine::Label::FontStyles::Regular);
    label->Color(color);
    label->Alignment(engine::Label::Alignments::MiddleCenter);
    // Text never takes a tap from the card or the button under it.
    label->RaycastTarget(false);
    return label;
}

// The card's own words, for when its picture is not packaged: the same card as the picture,
// told in text.
void AddFallbackCard(engine::Entity& card) {
    auto* panel = AddImage(card, "AdCardPanel", nullptr, Cream);
    // On the 640 by 1136 art this leaves a margin of 40 at each side and 118 above and below.
    panel->GetRectangle().Place({0.5f, 0.5f}, {560.0f, 900.0f});
    engine::Entity& inside = panel->GetEntity();
    AddLabel(inside, "AdTag", "広告", 24, Navy, true)
        ->GetRectangle()
        .Place({0.0f, 1.0f}, {96.0f, 40.0f}, {20.0f, -16.0f});
    AddLabel(inside, "AdTitle", "ルネフィ", 80, Coral, true)
        ->GetRectangle()
        .Place({0.5f, 1.0f}, {520.0f, 120.0f}, {0.0f, -60.0f});
    AddLabel(inside, "AdSubtitle", "どうぶつ性格診断", 36, Navy, true)
        ->GetRectangle()
        .Place({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -190.0f});
    AddLabel(inside, "AdMessage", "16の動物 × 6つのタイプ\n友だちと診断して、\n結果をくらべよう！", 34, Navy,
             false)
        ->GetRectangle()
        .Place({0.5f, 0.5f}, {520.0f, 240.0f}, {0.0f, -20.0f});
    // Looks like a button but gets no Button component, so pressing it does nothing; the close
    // button is the card's one control.
    auto* pill = AddImage(inside, "AdAction", nullptr, Coral);
    pill->GetRectangle().Place({0.5f, 0.0f}, {340.0f, 64.0f}, {0.0f, 48.0f});
    AddLabel(pill->GetEntity(), "AdActionText", "いますぐ診断する", 30, White, true)
        ->GetRectangle()
        .Stretch();
}

} // namespace

// The object must be owned by a shared_ptr. Fills, the close button and the video timer go through
// weak_from_this(), and without an owner their callbacks would find nothing to lock and do
// nothing.
HouseAdNetwork::HouseAdNetwork(engine::Entity* canvas, bool fill) : canvas_(canvas), fill_(fill) {}

// May return null, for a picture that is pending or missing. A missing one is cached as null, so
// it is looked up once and its ads keep their fallback; a pending one is not cached, or it would
// stay blank after arriving.
std::shared_ptr<engine::Sprite> HouseAdNetwork::LoadSprite(const std::string& path) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        auto sprite = engine::Engine::Current().Assets().LoadSprite(path);
        if (!sprite && engine::LateAssets::IsPending(path)) {
            // Not missing, only not here yet: the next ad looks again.
            return nullptr;
        }
        // Returned without caching, so the network keeps no reference to the card's art after the
        // card is built.
        if (sprite && ReadForEachCard(path)) {
            return sprite;
        }
        it = sprites_.emplace(path, std::move(sprite)).first;
    }
    return it->second;
}

bool HouseAdNetwork::CreativeReady(Formats format) {
    std::vector<const char*> paths = {BannerSpritePath};
    if (format != Formats::Banner) {
        paths = {CardSpritePath, CloseSpritePath};
    }
    // All pictures are checked before the first is loaded. One that is simply not packaged is not
    // pending, so it does not hold the ad back.
    for (const char* path : paths) {
        if (engine::LateAssets::IsPending(path)) {
            return false;
        }
    }
    for (const char* path : paths) {
        if (!ReadForEachCard(path)) {
            // The result is dropped on purpose: the call fills the cache, so showing the ad later
            // need not read the file.
            LoadSprite(path);
        }
    }
    return true;
}

bool HouseAdNetwork::ReadForEachCard(const std::string& path) {
    // The card's art is a whole screen of pixels and shows for seconds now and then: it is read
    // when a card is built and goes with it, where the decoder can read it again.
    return path == CardSpritePath && engine::ImageDecoder::CurrentReadsAgain();
}

// A refusal is scheduled too, so the caller gets its answer from the scheduler in both cases.
void HouseAdNetwork::Fill(Formats format, const std::string&, FillCallback done) {
    if (!fill_) {
        rx::FrameScheduler::Current().Schedule(0.0, [done = std::move(done)] { done({false, NoFillError}); });
        return;
    }
    FillWhenReady(format, 0.0, std::move(done));
}

// Reschedules itself until the pictures are in. If the last one arrives 0.6 seconds after the
// first look, the looks at about 0.25 and 0.5 fail and the one at about 0.75 fills. If the network
// is destroyed meanwhile, the callback is dropped without an answer.
void HouseAdNetwork::FillWhenReady(Formats format, double after, FillCallback done) {
    std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
    rx::FrameScheduler::Current().Schedule(after, [weak, format, done = std::move(done)]() mutable {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (!self->CreativeReady(format)) {
            self->FillWhenReady(format, CreativeWaitSeconds, std::move(done));
            return;
        }
        done({true, {}});
    });
}

// Returns 0 when the canvas is gone, which BannerAd reads as not shown; real handles therefore
// count up from 1.
int HouseAdNetwork::PresentBanner(const std::string&, Positions position) {
    engine::Entity* canvas = canvas_.Get();
    if (!canvas) {
        return 0;
    }
    auto* image = AddImage(*canvas, BannerName, LoadSprite(BannerSpritePath), Navy);
    // Anchors and pivot share this value so the strip grows inwards: at 1 its 100 units hang down
    // from the top, at 0 they rise from the bottom.
    float edge = position == Positions::Top ? 1.0f : 0.0f;
    engine::Rectangle& rect = image->GetRectangle();
    rect.AnchorMin({0.0f, edge});
    rect.AnchorMax({1.0f, edge});
    rect.Pivot({0.5f, edge});
    rect.AnchoredPosition({0.0f, 0.0f});
    rect.SizeDelta({0.0f, BannerAd::StandardHeight});
    if (!image->Sprite()) {
        AddLabel(image->GetEntity(), "AdBannerText", "ルネフィ　友だちのどうぶつタイプもチェック！", 26,
                 White, true)
            ->GetRectangle()
            .Stretch();
    } else {
        engine::Semantics::Mark(image->GetEntity(), engine::Semantics::Roles::Image,
                                "広告：ルネフィ　友だちのどうぶつタイプもチェック！");
    }
    int handle = nextBanner_++;
    banners_[handle] = engine::Ref<engine::Entity>(&image->GetEntity());
    return handle;
}

// Unknown handles, 0 included, are ignored. The entity may already have gone with its canvas, but
// the entry is erased either way.
void HouseAdNetwork::RemoveBanner(int handle) {
    auto it = banners_.find(handle);
    if (it == banners_.end()) {
        return;
    }
    if (engine::Entity* banner = it->second.Get()) {
        engine::Engine::Current().Destroy(banner);
    }
    banners_.erase(it);
}

void HouseAdNetwork::Present(Formats format, const std::string&, ClosedCallback closed) {
    // The older ad's callback must run before the new one replaces it. That callback may present
    // an ad itself, so the check for an open card comes afterwards.
    if (cardClosed_ && !card_.Alive()) {
        // The card went with its canvas before anyone closed it: that ad ended unseen.
        CloseCard(ShowResults::Failed);
    }
    if (!canvas_.Alive() || card_.Alive()) {
        // Nowhere to draw, or a card already up: this ad ends at once, unseen.
        closed(ShowResults::Failed);
        return;
    }
    // Kept for CloseCard's log line and for the close button, which picks its result by format.
    cardFormat_ = format;
    cardClosed_ = std::move(closed);
    card_ = engine::Ref<engine::Entity>(BuildCard(format));
    engine::Log::Info(std::string("House ad shown: ") + FormatsName(format));
    if (format == Formats::RewardedVideo) {
        std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
        cardTimer_ = rx::FrameScheduler::Current().Schedule(VideoSeconds, [weak] {
            if (auto self = weak.lock()) {
                self->CloseCard(ShowResults::Finished);
            }
        });
    }
}

// Needs a live canvas, which Present has checked. The caller stores the returned entity in card_.
engine::Entity* HouseAdNetwork::BuildCard(Formats format) {
    // The card takes every tap, as a full-screen ad does, so nothing under it can be pressed;
    // its art keeps the reference size and is centred, whatever the window's shape.
    auto* card = AddImage(*canvas_.Get(), CardName, nullptr, Lavender);
    card->GetRectangle().Stretch();
    engine::Semantics::Mark(card->GetEntity(), engine::Semantics::Roles::Dialog, "広告");
    auto* art = AddImage(card->GetEntity(), "AdCardArt", LoadSprite(CardSpritePath), Lavender);
    art->GetRectangle().Place({0.5f, 0.5f}, {ReferenceWidth, ReferenceHeight});
    art->RaycastTarget(false);
    engine::Entity& inside = art->GetEntity();
    // The cast makes 5.0 read as "5"; to_string on the double would give "5.000000".
    std::string note =
        "動画広告 · " + std::to_string(static_cast<int>(VideoSeconds)) + "秒で自動的に閉じます";
    if (!art->Sprite()) {
        AddFallbackCard(inside);
    } else {
        // The picture's own words; the button drawn on it is part of the picture, nothing to press.
        engine::Semantics::Mark(inside, engine::Semantics::Roles::Image,
                                (format == Formats::RewardedVideo ? note + " " : std::string()) +
                                    "ルネフィ どうぶつ性格診断 16の動物 × 6つのタイプ "
                                    "友だちと診断して、結果をくらべよう！");
    }
    if (format == Formats::RewardedVideo) {
        AddLabel(inside, "AdVideoNote", note, 26, Navy, true)
            ->GetRectangle()
            .Place({0.5f, 1.0f}, {560.0f, 60.0f}, {0.0f, -40.0f});
    }
    auto* close = AddImage(inside, CloseButtonName, LoadSprite(CloseSpritePath), Navy);
    close->GetRectangle().Place({1.0f, 1.0f}, {72.0f, 72.0f}, {-48.0f, -128.0f});
    engine::Semantics::Mark(close->GetEntity(), engine::Semantics::Roles::Auto, "広告を閉じる");
    if (!close->Sprite()) {
        AddLabel(close->GetEntity(), "AdCloseMark", "×", 44, White, true)->GetRectangle().Stretch();
    }
    auto* button = close->GetEntity().AddComponent<engine::Button>();
    // The button lives on the canvas and may outlast the network, so it holds only a weak
    // reference.
    std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
    button->OnClick().Connect([weak] {
        if (auto self = weak.lock()) {
            // Closing a video before its end skips it; closing an interstitial is its end.
            self->CloseCard(self->cardFormat_ == Formats::RewardedVideo ? ShowResults::Skipped
                                                                        : ShowResults::Finished);
        }
    });
    return &card->GetEntity();
}

// The first caller decides the result; later calls find no callback and return. It also works when
// the card entity is already gone.
void HouseAdNetwork::CloseCard(ShowResults result) {
    if (!cardClosed_) {
        return;
    }
    // The timer closes whichever card is up. Left running after a video closed at 2 seconds, it
    // would end a card opened at 3 seconds after only 2.
    cardTimer_.Dispose();
    if (engine::Entity* card = card_.Get()) {
        engine::Engine::Current().Destroy(card);
    }
    card_.Reset();
    // Taken out and cleared before the call, because the callback may present the next ad and
    // store a new one here. Clearing afterwards would wipe that one.
    ClosedCallback closed = std::move(cardClosed_);
    cardClosed_ = nullptr;
    engine::Log::Info(std::string("House ad closed: ") + FormatsName(cardFormat_) + " " +
                      ShowResultsName(result));
    // Comes last, once the card state is reset and the format logged, so a new ad started from
    // here finds the slot free.
    closed(result);
}

} // namespace mivora::platform::ads
