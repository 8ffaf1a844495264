#pragma once

#include "engine/EngineFixture.h"
#include "engine/Entity.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"

#include <SDL.h>

#include <memory>

namespace mivora::engine {

// A headless screen of the reference size with one canvas on it, in the persistent scene.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = std::make_unique<sdl::Host>(*engine, sdl::Host::Settings{});
        std::string error;
        ASSERT_TRUE(host->Open(&error)) << error;
        canvas = engine->CreateEntity("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        host->Detach();
        EngineFixture::TearDown();
        host.reset();
    }

    // A plain coloured image placed by its centre in canvas units.
    Image* AddImage(Entity* parent, const char* name, Color color, Vector2 center, Vector2 size) {
        auto* image = parent->CreateChild(name)->AddComponent<Image>();
        image->Color(color);
        image->GetRectangle().Place({0.0f, 0.0f}, size, center);
        image->GetRectangle().Pivot({0.5f, 0.5f});
        return image;
    }

    // The pixel at screen (x, y), drawn from the scenes as they are now, as 0xRRGGBB.
    std::uint32_t PixelAt(int x, int y) {
        host->DrawNow();
        SDL_Surface* pixels = host->CopyPixels();
        EXPECT_NE(pixels, nullptr);
        if (!pixels) {
            return 0;
        }
        auto* row = static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
        std::uint32_t value = reinterpret_cast<std::uint32_t*>(row)[x] & 0xffffff;
        SDL_FreeSurface(pixels);
        return value;
    }

    void Redraw() { host->DrawNow(); }

    std::unique_ptr<sdl::Host> host;
    Entity* canvas = nullptr;
};

// Channels within a tolerance, since blending rounds.
inline ::testing::AssertionResult NearColor(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((actual >> shift) & 0xff);
        int e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "%06x is not %06x", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace mivora::engine
