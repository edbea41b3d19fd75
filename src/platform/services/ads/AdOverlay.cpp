/*
 * Draws ads and the consent form as UI objects under one canvas that outlives scene changes. One
 * full-screen thing, an ad or the form, can be up at a time, and showing_ says which; banners are
 * independent of it and kept by key. The frame hook drives the countdown of a full-screen ad,
 * which uncovers the close button and grants the reward. Callbacks that end a full-screen view are
 * moved out of the members before they are called, so they may present the next one.
 */
#include "platform/services/ads/AdOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/SharedFrameHook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace kv {

namespace {
// A rectangle under `parent`, anchored at `anchor` of it, its own pivot on the same corner.
GameObject* box(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&parent->transform(), false);
    auto* rt = o->addComponent<RectTransform>();
    // With both anchors on one point the size delta is the size itself, and the position is the
    // offset of the matching corner: anchor {0, 1} with position {16, -16} lies 16 units in from
    // the top left.
    rt->setAnchors(anchor, anchor);
    rt->setPivot(anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o;
}

// Anchors on the parent's opposite corners with no size delta make the object follow the parent's
// size.
void stretch(GameObject* o) {
    auto* rt = o->getComponent<RectTransform>();
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({0, 0});
}

Text* label(GameObject* parent, const std::string& name, const std::string& text, float size,
            Color color, TextAlignment alignment, Vector2 anchor, Vector2 position, Vector2 box_) {
    auto* t = box(parent, name, anchor, position, box_)->addComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(alignment);
    // The text takes no touches, so a press on it reaches the button or panel behind.
    t->setRaycastTarget(false);
    return t;
}

Button* button(GameObject* parent, const std::string& name, const std::string& caption, Color fill,
               Color ink, Vector2 anchor, Vector2 position, Vector2 size,
               std::function<void()> pressed) {
    GameObject* o = box(parent, name, anchor, position, size);
    o->addComponent<Image>()->setColor(fill);
    auto* b = o->addComponent<Button>();
    b->onClick().addListener(std::move(pressed));
    // The size passed here is replaced by the stretch, which ties the caption to the button's
    // rectangle.
    GameObject* text = box(o, "Text", {0.5f, 0.5f}, {0, 0}, size);
    stretch(text);
    auto* t = text->addComponent<Text>();
    t->setText(caption);
    // The caption scales with the button: a height of 84 gives a font size of 33.6.
    t->setFontSize(size.y * 0.4f);
    t->setColor(ink);
    t->setAlignment(TextAlignment::MiddleCenter);
    t->setRaycastTarget(false);
    return b;
}

// Gives x from left to right and y from bottom to top, each 0 to 1. A value outside the
// enumerators falls through to the bottom centre.
Vector2 anchorOf(BannerAnchor a) {
    switch (a) {
    case BannerAnchor::TopLeft:
        return {0, 1};
    case BannerAnchor::TopCenter:
        return {0.5f, 1};
    case BannerAnchor::TopRight:
        return {1, 1};
    case BannerAnchor::CenterLeft:
        return {0, 0.5f};
    case BannerAnchor::Centered:
        return {0.5f, 0.5f};
    case BannerAnchor::CenterRight:
        return {1, 0.5f};
    case BannerAnchor::BottomLeft:
        return {0, 0};
    case BannerAnchor::BottomCenter:
        return {0.5f, 0};
    case BannerAnchor::BottomRight:
        return {1, 0};
    }
    return {0.5f, 0};
}

const Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
const Color kPaper{0.96f, 0.96f, 0.94f, 1.0f};
} // namespace

// The frame hook holds a weak reference, so the caller must keep the returned pointer; once the
// overlay is gone the hook does nothing.
std::shared_ptr<AdOverlay> AdOverlay::install(World& world) {
    auto overlay = std::make_shared<AdOverlay>(world);
    SharedFrameHook<AdOverlay>::install(world, overlay);
    return overlay;
}

// Creates the canvas on first use, and again if the one it remembers no longer exists.
GameObject* AdOverlay::root() {
    if (GameObject* r = root_.get())
        return r;
    GameObject* r = world_.createObject("AdOverlay");
    r->keepThroughSceneChanges();
    r->addComponent<Canvas>()->setSortingOrder(kSortingOrder);
    // Laid out for 1280 x 720 and scaled to fit any screen whole.
    auto* scaler = r->addComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    root_ = r;
    return r;
}

bool AdOverlay::isShowingFullScreen() const {
    return showing_ != Showing::Nothing;
}

GameObject* AdOverlay::panel(const std::string& name, Color color) {
    GameObject* p = box(root(), name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretch(p);
    // A full-screen picture that takes every touch, so nothing under the ad is pressed.
    p->addComponent<Image>()->setColor(color);
    // Remembered for closeFullScreen, which removes ads and consent forms alike through it.
    fullScreen_ = p;
    return p;
}

// Refuses while an ad or a consent form is up, and then calls none of the handlers. Otherwise the
// state is set first, the objects are built, and shown is called last.
bool AdOverlay::presentFullScreen(const FullScreenAdView& view, FullScreenAdHandlers handlers) {
    if (isShowingFullScreen())
        return false;
    showing_ = Showing::Ad;
    handlers_ = std::move(handlers);
    rewarded_ = view.format == "rewarded";
    // A rewarded ad runs for its own time if that is positive and for the built-in time if not.
    // Other formats use the close delay, where zero or less means the ad can be closed at once.
    remaining_ = rewarded_ ? (view.rewardSeconds > 0 ? view.rewardSeconds : kRewardSeconds)
                           : view.closeDelaySeconds;
    const AdCreative& c = view.creative;
    GameObject* p = panel("FullScreenAd", c.background);
    // The accent stripe and the texts of the creative.
    box(p, "Stripe", {0.5f, 0.5f}, {0, 190}, {720, 8})->addComponent<Image>()->setColor(c.accent);
    label(p, "Title", c.title, 56, c.accent, TextAlignment::MiddleCenter, {0.5f, 0.5f}, {0, 120},
          {1000, 90});
    label(p, "Body", c.text, 28, kPaper, TextAlignment::UpperCenter, {0.5f, 0.5f}, {0, 10},
          {900, 120});
    button(p, "CallToAction", c.callToAction.empty() ? "Learn more" : c.callToAction, c.accent,
           kInk, {0.5f, 0.5f}, {0, -150}, {420, 84}, [this] {
               // Clicks are passed on only while the ad is up; the ad stays open after one.
               if (showing_ == Showing::Ad && handlers_.clicked)
                   handlers_.clicked();
           });
    GameObject* tag = box(p, "AdLabel", {0, 1}, {16, -16}, {64, 34});
    tag->addComponent<Image>()->setColor(c.accent);
    label(tag, "Text", "Ad", 22, kInk, TextAlignment::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {64, 34});
    countdown_ = label(p, "Countdown", "", 26, kPaper, TextAlignment::MiddleRight, {1, 1},
                       {-100, -20}, {360, 40});
    GameObject* close =
        &button(p, "Close", "X", kPaper, kInk, {1, 1}, {-16, -16}, {64, 64}, [this] {
             closeFullScreen();
         })->gameObject();
    close_ = close;
    close->setActive(remaining_ <= 0);
    // Writes the first countdown text now instead of a frame later. A step of zero never grants
    // the reward.
    tick(0);
    // Called once the ad is complete, so the handler finds it in its final state.
    if (handlers_.shown)
        handlers_.shown();
    return true;
}

void AdOverlay::beginFrame() {
    // Uses unscaled time, so slowing or pausing the game's time does not hold up the countdown.
    if (showing_ == Showing::Ad)
        tick(Time::unscaledDeltaTime());
}

// Counts down by dt and acts once on reaching zero: with 0.4 left, a step of 0.5 gives -0.1, which
// shows the close button and grants any reward. The next frame stops at the first test, so neither
// happens twice.
void AdOverlay::tick(float dt) {
    if (remaining_ <= 0 && dt > 0)
        return;
    remaining_ -= dt;
    Text* countdown = countdown_.get();
    if (remaining_ > 0) {
        // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, not 0.
        if (countdown)
            countdown->setText((rewarded_ ? "Reward in " : "Close in ") +
                               std::to_string(static_cast<int>(std::ceil(remaining_))));
        return;
    }
    if (countdown)
        countdown->setText(rewarded_ ? "Reward earned" : "");
    if (GameObject* close = close_.get())
        close->setActive(true);
    if (rewarded_ && dt > 0 && handlers_.rewardEarned)
        handlers_.rewardEarned();
}

// Takes down whichever full-screen view is up. The closed handler is called for an ad alone; the
// consent form reports through its own callback.
void AdOverlay::closeFullScreen() {
    if (GameObject* p = fullScreen_.get())
        world_.destroy(*p);
    fullScreen_.reset();
    const Showing was = showing_;
    showing_ = Showing::Nothing;
    // The handlers leave the members and showing_ is cleared before the call, so closed can
    // present another ad without being refused or having its new handlers wiped.
    auto handlers = std::move(handlers_);
    handlers_ = {};
    if (was == Showing::Ad && handlers.closed)
        handlers.closed();
}

void AdOverlay::showBanner(const std::string& key, const BannerView& view) {
    // A key has one banner at most, so showing it again replaces the old one.
    hideBanner(key);
    const Vector2 anchor = anchorOf(view.anchor);
    // A width of zero or less asks for a banner across the screen.
    const bool fullWidth = view.size.x <= 0;
    GameObject* strip =
        box(root(), "Banner " + key, anchor, {0, 0}, {fullWidth ? 0.0f : view.size.x, view.size.y});
    if (fullWidth || view.hasBackground) {
        // Across the screen at the banner's height.
        auto* rt = strip->getComponent<RectTransform>();
        // Anchoring to both sides makes the strip as wide as the canvas, with the size delta
        // adding nothing to it; only the height stays fixed.
        rt->setAnchors({0, anchor.y}, {1, anchor.y});
        rt->setSizeDelta({0, view.size.y});
    }
    strip->addComponent<Image>()->setColor(view.hasBackground ? view.background
                                                              : view.creative.background);
    // The creative keeps a width of its own inside the strip: a size of {0, 50} gives a 320 by 50
    // ad on a strip across the screen, and {728, 90} with a background gives a 728 wide ad on such
    // a strip.
    const float width = fullWidth ? 320.0f : view.size.x;
    GameObject* ad = box(strip, "Creative", {anchor.x, 0.5f}, {0, 0}, {width, view.size.y});
    ad->addComponent<Image>()->setColor(view.creative.background);
    auto* b = ad->addComponent<Button>();
    // Copies the callback, since the banner outlives the view passed in.
    b->onClick().addListener([clicked = view.clicked] {
        if (clicked)
            clicked();
    });
    box(ad, "Accent", {0, 0.5f}, {0, 0}, {6, view.size.y})
        ->addComponent<Image>()
        ->setColor(view.creative.accent);
    // Tall banners have room for the body text: at a height of 250 the title sits above the body,
    // while at 50 or 90 the title stands alone at the left.
    const bool tall = view.size.y >= 200;
    label(ad, "Title", view.creative.title, tall ? 30 : 18, view.creative.accent,
          tall ? TextAlignment::UpperCenter : TextAlignment::MiddleLeft, {0.5f, 0.5f},
          {tall ? 0.0f : 8.0f, tall ? 70.0f : 0.0f}, {width - 24, tall ? 60 : view.size.y});
    if (tall)
        label(ad, "Body", view.creative.text, 18, kPaper, TextAlignment::UpperCenter, {0.5f, 0.5f},
              {0, -10}, {width - 30, 110});
    GameObject* tag = box(ad, "AdLabel", {1, 1}, {0, 0}, {30, 16});
    tag->addComponent<Image>()->setColor(view.creative.accent);
    label(tag, "Text", "Ad", 11, kInk, TextAlignment::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {30, 16});
    banners_[key] = strip;
}

// An unknown key is ignored. The entry is erased even when its object is already gone.
void AdOverlay::hideBanner(const std::string& key) {
    auto it = banners_.find(key);
    if (it == banners_.end())
        return;
    if (GameObject* o = it->second.get())
        world_.destroy(*o);
    banners_.erase(it);
}

// Shares the full-screen slot with ads, so it is refused while one is up, and then answered is not
// called.
bool AdOverlay::presentConsentForm(const ConsentFormView& view,
                                   std::function<void(bool)> answered) {
    if (isShowingFullScreen())
        return false;
    showing_ = Showing::ConsentForm;
    consentAnswer_ = std::move(answered);
    GameObject* p = panel("ConsentForm", {0, 0, 0, 0.75f});
    GameObject* card = box(p, "Card", {0.5f, 0.5f}, {0, 0}, {820, 440});
    card->addComponent<Image>()->setColor(kPaper);
    label(card, "Title", view.title, 40, kInk, TextAlignment::MiddleCenter, {0.5f, 1}, {0, -30},
          {760, 60});
    label(card, "Body", view.text, 24, kInk, TextAlignment::UpperLeft, {0.5f, 0.5f}, {0, 20},
          {740, 180});
    // Makes the press handler of each button, with the answer it stands for bound in.
    auto answer = [this](bool yes) {
        return [this, yes] {
            // Ignores a press that comes after the form was answered, so the answer is given once.
            if (showing_ != Showing::ConsentForm)
                return;
            // Taken out before the form closes and called after it, so the callback finds the slot
            // free and can present an ad or another form.
            auto done = std::move(consentAnswer_);
            consentAnswer_ = nullptr;
            closeFullScreen();
            if (done)
                done(yes);
        };
    };
    button(card, "Consent", "Consent", {0.15f, 0.45f, 0.85f, 1}, kPaper, {0.5f, 0}, {170, 40},
           {300, 72}, answer(true));
    button(card, "DoNotConsent", "Do not consent", {0.85f, 0.85f, 0.85f, 1}, kInk, {0.5f, 0},
           {-170, 40}, {300, 72}, answer(false));
    return true;
}

} // namespace kv
