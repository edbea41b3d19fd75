/*
 * Turns taps on the vision buttons into mode changes and paints the buttons to match the active
 * mode and the quality tier. awake() finds the vision manager, onEnable() subscribes to its mode
 * changes, and start() finds the performance manager, binds the buttons and paints them once. A
 * tap either reaches the vision manager or, for a blocked mode, shows a warning. Warnings and tier
 * notices share one text and one countdown, so the newer message replaces the older.
 */
#include "vision/DroneVisionUIController.h"

#include "platform/core/FieldTypeOf.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Find.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vision/DroneVisionManager.h"
#include "vision/DroneVisionPerformanceManager.h"
#include "vision/DroneVisionQualityTierExtensions.h"

namespace kv {

using Mapping = DroneVisionUIController::VisionButtonMapping;

void Mapping::describe(RecordBuilder<Mapping>& r) {
    r.field("mode", &Mapping::mode)
        .field("button", &Mapping::button)
        .field("iconImage", &Mapping::iconImage)
        .field("backgroundImage", &Mapping::backgroundImage)
        .field("activeColor", &Mapping::activeColor)
        .field("inactiveColor", &Mapping::inactiveColor)
        .field("buttonLabel", &Mapping::buttonLabel);
}

KV_REGISTER(DroneVisionUIController) {
    KV_FIELD(buttonMappings);
    KV_FIELD(qualityWarningText);
    KV_FIELD(warningDuration);
    KV_FIELD(warningColor);
    KV_FIELD(normalColor);
    KV_FIELD(autoRemapToMobileVersions);
    KV_OP(UpdateButtonStates);
    KV_OP(RefreshButtonStates);
}

namespace {
constexpr Color kBlockedIcon{0.2f, 0.2f, 0.2f, 0.5f};
constexpr Color kBlockedLabel{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeIntensity = 5.0f;
constexpr float kTierNoticeSeconds = 3.0f;
} // namespace

DroneVisionUIController* DroneVisionUIController::Instance() {
    // The result of the search is stored, so later calls skip it while that controller lives.
    // Returns null if there is none.
    if (!instance_) {
        auto found = Find::components<DroneVisionUIController>(true);
        if (!found.empty())
            instance_ = Ref<DroneVisionUIController>(found.front());
    }
    return instance_.get();
}

void DroneVisionUIController::awake() {
    instance_ = Ref<DroneVisionUIController>(this);
    // The subscription, taps and repainting all do nothing without this reference, so the manager
    // must sit on the same object.
    _visionManager = Ref<DroneVisionManager>(getComponent<DroneVisionManager>());
}

void DroneVisionUIController::onDestroy() {
    // The tier subscription lasts from start() to here, so tier changes are handled even while the
    // component is disabled. The mode subscription ends in onDisable().
    if (_perfManager && tierChanged_)
        _perfManager->OnTierChanged.unsubscribe(tierChanged_);
    // The check keeps an older controller from clearing the entry of a newer one when it is
    // destroyed.
    if (instance_.get() == this)
        instance_ = Ref<DroneVisionUIController>();
}

void DroneVisionUIController::onEnable() {
    if (_visionManager)
        modeChanged_ = _visionManager->OnVisionModeChanged.subscribe(
            [this](VisionMode) { UpdateButtonStates(); });
}

void DroneVisionUIController::onDisable() {
    if (_visionManager && modeChanged_)
        _visionManager->OnVisionModeChanged.unsubscribe(modeChanged_);
    // Zero marks "not subscribed", and it is set even if the manager has already gone.
    modeChanged_ = 0;
}

void DroneVisionUIController::start() {
    // Looked up once. If none exists at this point, the reference stays empty and allowed() lets
    // every mode through.
    _perfManager = Ref<DroneVisionPerformanceManager>(DroneVisionPerformanceManager::Instance());
    if (_perfManager)
        tierChanged_ = _perfManager->OnTierChanged.subscribe(
            [this](DroneVisionQualityTier tier) { OnQualityTierChanged(tier); });
    SetupAllButtonListeners();
    UpdateButtonStates();
    // Buttons registered before this point are bound but not painted; the UpdateButtonStates()
    // call above paints them together.
    _initialized = true;
}

void DroneVisionUIController::update() {
    if (!_initialized || _warningTimer <= 0.0f)
        return;
    _warningTimer -= Time::unscaledDeltaTime();
    // The countdown can end slightly below zero, for example at -0.01 after a long frame, and the
    // test at the top then keeps it from running again.
    if (_warningTimer <= 0.0f && qualityWarningText)
        qualityWarningText->gameObject().setActive(false);
}

void DroneVisionUIController::bind(std::size_t index) {
    Button* button = buttonMappings[index].button.get();
    if (!button)
        return;
    // Clearing first lets start() bind early registrations again without a tap firing twice. It
    // also drops listeners that other code put on the button.
    button->onClick().removeAllListeners();
    Ref<DroneVisionUIController> self(this);
    // The listener holds an index, not a pointer, because push_back can move the mappings in
    // memory. The controller and the range are checked at tap time, since either may have changed.
    button->onClick().addListener([self, index] {
        if (self && index < self->buttonMappings.size())
            self->OnVisionButtonClicked(self->buttonMappings[index]);
    });
}

void DroneVisionUIController::SetupAllButtonListeners() {
    for (std::size_t i = 0; i < buttonMappings.size(); ++i)
        bind(i);
}

// If one button is registered twice, the later mapping receives its taps, while both entries are
// still painted.
void DroneVisionUIController::RegisterButton(const VisionButtonMapping& mapping) {
    buttonMappings.push_back(mapping);
    bind(buttonMappings.size() - 1);
    if (_initialized)
        UpdateButtonStates();
}

bool DroneVisionUIController::allowed(VisionMode mode) const {
    return !_perfManager || _perfManager->IsEffectAllowed(mode);
}

void DroneVisionUIController::OnVisionButtonClicked(const VisionButtonMapping& mapping) {
    if (!_visionManager)
        return;
    // The mapping may live in buttonMappings, which a mode-change handler could grow.
    const VisionMode mode = mapping.mode;
    // Tested before the tier, so tapping the active mode turns it off even if the tier no longer
    // allows it.
    if (_visionManager->IsModeActive(mode)) {
        _visionManager->ActivateVisionMode(VisionMode::None);
    } else if (!allowed(mode)) {
        ShowQualityWarning(mode);
        return;
    } else {
        _visionManager->ActivateVisionMode(mode);
    }
    // The mode-change event repaints as well, but that subscription exists only between onEnable()
    // and onDisable().
    UpdateButtonStates();
}

void DroneVisionUIController::UpdateButtonStates() {
    if (!_visionManager)
        return;
    const VisionMode active = _visionManager->GetCurrentActiveMode();
    for (const VisionButtonMapping& m : buttonMappings) {
        const bool ok = allowed(m.mode);
        const bool isActive = m.mode == active;
        // Blocked wins over active for the icon and label, while the background looks at active
        // alone. A mode that is both shows a dark icon on its activeColor.
        if (m.iconImage)
            m.iconImage->setColor(!ok ? kBlockedIcon : isActive ? m.activeColor : m.inactiveColor);
        if (m.backgroundImage)
            m.backgroundImage->setColor(isActive ? m.activeColor : kTransparent);
        if (m.buttonLabel) {
            if (!ok) {
                m.buttonLabel->setText(visionModeName(m.mode) + "\n[LOW QUAL]");
                m.buttonLabel->setColor(kBlockedLabel);
            } else {
                m.buttonLabel->setText(visionModeName(m.mode));
                m.buttonLabel->setColor(isActive ? m.activeColor : Color::white());
            }
        }
    }
}

std::vector<Mapping> DroneVisionUIController::GetAvailableButtons() const {
    std::vector<Mapping> out;
    for (const VisionButtonMapping& m : buttonMappings)
        if (allowed(m.mode))
            out.push_back(m);
    return out;
}

// Callers must have checked qualityWarningText, as it is used here without a test. Each call
// restarts the countdown with its own length.
void DroneVisionUIController::showLine(const std::string& text, Color color, float seconds) {
    qualityWarningText->setText(text);
    qualityWarningText->setColor(color);
    qualityWarningText->gameObject().setActive(true);
    _warningTimer = seconds;
}

void DroneVisionUIController::ShowQualityWarning(VisionMode blockedMode) {
    if (!qualityWarningText)
        return;
    const std::string tier =
        _perfManager ? DroneVisionQualityTierExtensions::GetDisplayName(_perfManager->currentTier)
                     : std::string();
    const int cost = _perfManager ? _perfManager->GetEffectCost(blockedMode) : 0;
    showLine("'" + visionModeName(blockedMode) + "' blocked\nCost: " + std::to_string(cost) +
                 " | Tier: " + tier + "\nUse lower-tier effect",
             warningColor, warningDuration);
    // A new warning starts its shake from the line's resting place.
    if (shaking_) {
        // The stopped routine never gets to its own reset. Without this one, the next shake would
        // take the shifted position as its resting place and the line would drift.
        stopRoutine(shake_);
        qualityWarningText->transform().setLocalPosition(shakeHome_);
        shaking_ = false;
    }
    shake_ = startRoutine(ShakeWarningText());
}

Routine DroneVisionUIController::ShakeWarningText() {
    if (!qualityWarningText || !qualityWarningText->getComponent<RectTransform>())
        co_return;
    // A local reference keeps the shake on the same text, even if qualityWarningText is reassigned
    // between frames.
    Ref<Text> text = qualityWarningText;
    shaking_ = true;
    shakeHome_ = text->transform().localPosition();
    float remaining = kShakeSeconds;
    for (;;) {
        remaining -= Time::unscaledDeltaTime();
        // The swing shrinks in step with the time left: up to 5 units at 0.3 s and up to 2.5 at
        // 0.15 s. A last step below zero only flips the sign of a small random offset.
        const float amount = kShakeIntensity * remaining / kShakeSeconds;
        text->transform().setLocalPosition(shakeHome_ + Vector3{Random::range(-1.0f, 1.0f) * amount,
                                                                Random::range(-1.0f, 1.0f) * amount,
                                                                0.0f});
        co_await NextFrame{};
        // The text may have been destroyed while the routine waited for the next frame.
        if (!text) {
            shaking_ = false;
            co_return;
        }
        if (remaining <= 0.0f)
            break;
    }
    text->transform().setLocalPosition(shakeHome_);
    shaking_ = false;
}

void DroneVisionUIController::OnQualityTierChanged(DroneVisionQualityTier newTier) {
    if (_visionManager && _perfManager) {
        const VisionMode current = _visionManager->GetCurrentActiveMode();
        // Only the active mode needs switching off; with None there is nothing to stop.
        if (current != VisionMode::None && !_perfManager->IsEffectAllowed(current)) {
            Log::warning(
                "[DroneVisionUI] '" + visionModeName(current) + "' no longer allowed on tier '" +
                DroneVisionQualityTierExtensions::GetDisplayName(newTier) + "'. Deactivating.");
            _visionManager->ActivateVisionMode(VisionMode::None);
        }
    }
    // Repaints even if the active mode stays, because the new tier may block or free other
    // buttons.
    UpdateButtonStates();
    if (_perfManager && qualityWarningText)
        showLine("Quality: " + DroneVisionQualityTierExtensions::GetDisplayName(newTier) + "\n" +
                     std::to_string(_perfManager->GetAllowedModes().size()) + " effects available",
                 normalColor, kTierNoticeSeconds);
}

// The mode plays no part: the answer depends on the switch and the current tier, and it is false
// without a performance manager.
bool DroneVisionUIController::ShouldUseMobileVersion(VisionMode) const {
    return autoRemapToMobileVersions && _perfManager &&
           (_perfManager->currentTier == DroneVisionQualityTier::UltraLow ||
            _perfManager->currentTier == DroneVisionQualityTier::Low);
}

} // namespace kv
