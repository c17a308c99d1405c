// The "title" section: the menu, the credits page with its drag and back key,
// and the how-to guide with its nine pages.
#include <string>

#include "shell/game_root.h"
#include "shell/store_links.h"

namespace {

void onTap(const eng::PiecePtr& piece, const std::string& handler, std::function<void()> fn) {
    piece->on(eng::InputKind::Tap, handler, [fn = std::move(fn)](const eng::PointerEvent&) { fn(); });
}

// The credits page can be dragged from its resting place up until its end
// shows, and a little down past its top.
constexpr float kCreditsTop = -1800.f;
constexpr float kCreditsBottom = 480.f;

}  // namespace

void GameRoot::attachTitleScripts() {
    addFrameScript("title", 2, [this] { stop(); });  // the menu
    addFrameScript("title", 36, [this] { gotoAndStop("field", 1); });
    addFrameScript("title", 54, [this] {  // the credits page
        stop();
        need("credits_window/scrollcredits")->on(eng::InputKind::Press, "mdc", [this](const eng::PointerEvent&) { mdc(); });
    });
    addFrameScript("title", 66, [this] {
        // The page is gone: the back key is the phone's again.
        platform.stage.offBackKey("creditout_bb");
        gotoAndStop(2);
    });
    addFrameScript("title", 79, [this] {  // the how-to page
        stop();
        onTap(need("gobackc"), "tutback", [this] { tutback(); });
    });
    addFrameScript("title", 90, [this] { gotoAndStop(2); });
}

void GameRoot::registerTitleClasses() {
    eng::Content& content = *platform.content;
    content.onClass("pergament_title_6", [this](eng::Clip& menu) {
        menu.addFrameScript(1, [this, &menu] {
            onTap(menu.need("title_start"), "gamestart", [this] { gamestart(); });
            onTap(menu.need("title_howto"), "howto", [this] { howto(); });
            onTap(menu.need("title_credits"), "credits", [this] { credits(); });
        });
    });
    content.onClass("scrollcredits_14", [this](eng::Clip& page) {
        page.addFrameScript(1, [this, &page] {
            onTap(page.need("goback"), "creditout", [this] { creditout(); });
            onTap(page.need("app_pelli"), "link_pelli", [this] { link_pelli(); });
            onTap(page.need("app_quaddle"), "link_quaddle", [this] { link_quaddle(); });
            // Held by the stage beyond this page's life: it reaches only the root.
            platform.stage.onBackKey("creditout_bb", [this](eng::BackKeyEvent& key) { creditout_bb(key); });
        });
    });
    content.onClass("tutorial_mc_18", [](eng::Clip& guide) {
        // Page 0 rests on frame 1 and page K on frame 10 K. A forward arrow
        // plays the ten frames to the next page; a back arrow on page K plays
        // the way back from frame 161 - 10 K, whose last frame stops on page K - 1.
        auto pageFrame = [](int k) { return k == 0 ? 1 : 10 * k; };
        for (int k = 0; k <= 8; ++k) {
            guide.addFrameScript(pageFrame(k), [&guide, k] {
                guide.stop();
                eng::PiecePtr strip = guide.need("tutscroll");
                if (k < 8)
                    onTap(strip->need("pfeil" + std::to_string(k) + "b"), "tut" + std::to_string(k) + "b",
                          [&guide, k] { guide.gotoAndPlay(k == 0 ? 2 : 10 * k + 1); });
                if (k > 0)
                    onTap(strip->need("pfeil" + std::to_string(k) + "a"), "tut" + std::to_string(k) + "a",
                          [&guide, k] { guide.gotoAndPlay(161 - 10 * k); });
            });
        }
        for (int k = 1; k <= 8; ++k)
            guide.addFrameScript(170 - 10 * k, [&guide, pageFrame, k] { guide.gotoAndStop(pageFrame(k - 1)); });
    });
}

void GameRoot::gamestart() {
    // The gong and the music of the arena choice start together.
    playEffect(5);
    Channel1.stop();
    playMusic(2);
    playing = 2;
    gotoAndPlay("title", 3);
}

void GameRoot::howto() { gotoAndPlay("title", 67); }
void GameRoot::credits() { gotoAndPlay("title", 41); }
void GameRoot::creditout() { gotoAndPlay("title", 55); }
void GameRoot::link_pelli() { platform.stage.openURL(store_links::pelli); }
void GameRoot::link_quaddle() { platform.stage.openURL(store_links::quaddle); }

void GameRoot::creditout_bb(eng::BackKeyEvent& key) {
    // The back key belongs to the credits page only while it is shown, on its
    // way in and out; anywhere else the phone's own action takes place.
    if (currentSection() != "title" || sectionFrame() < 41 || sectionFrame() > 66) return;
    key.preventDefault();
    gotoAndPlay("title", 55);
}

void GameRoot::mdc() {
    platform.stage.startDrag(scrollcredits, kCreditsTop, kCreditsBottom);
    platform.stage.onRelease("muc", [this] { muc(); });
}

void GameRoot::muc() {
    platform.stage.stopDrag();
    platform.stage.offRelease("muc");
}

void GameRoot::tutback() { gotoAndPlay("title", 80); }
