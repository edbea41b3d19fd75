/*
 * Lays the pages out in a row or column at start and afterwards moves the shared content so that
 * one page sits in view. Buttons and fast swipes go through NextScreen and PreviousScreen, other
 * drags settle on the nearest page, and all of them only set a target that update glides towards.
 * The current page changes when a glide begins, not when it arrives. Until start has found its
 * scroll view the component is inert, and the page methods do nothing while the list of page
 * positions is empty.
 */
#include "menus/ScrollSnapBase.h"

#include "menus/ModelSelection.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(ScrollSnapBase) {
    t.require<ScrollRect>();
    KV_FIELD(startingPage);
    KV_FIELD(fastSwipeThresholdTime);
    KV_FIELD(fastSwipeThresholdDistance);
    KV_FIELD(decelerationRate);
    KV_FIELD(prevButton);
    KV_FIELD(nextButton);
    KV_FIELD(unselectedPage);
    KV_FIELD(selectedPage);
    KV_FIELD(pageSelectionIcons);
    KV_FIELD(Model_Selection);
    KV_OP(NextScreen);
    KV_OP(PreviousScreen);
    KV_OP(LerpToPage);
    KV_OP(SetPage);
}

void ScrollSnapBase::start() {
    // Presetting the previous dot index makes the setPageSelection call at the end of start a
    // no-op, unless the dot setup below resets it to -1.
    int stored = storedStartPage();
    if (stored >= 0) {
        startingPage = stored;
        if (!isLevelCarousel() || (stored >= 1 && stored <= 5))
            _previousPageSelectionIndex = stored;
    }
    _scrollRectComponent = getComponent<ScrollRect>();
    _scrollRectRect = getComponent<RectTransform>();
    if (!_scrollRectComponent || !_scrollRectComponent->content() || !_scrollRectRect) {
        Log::error("[" + type().name() + "] No scroll view with a content on " + name() +
                   "; the carousel stays inert.");
        return;
    }
    inert_ = false;
    _container = _scrollRectComponent->content();
    _pageCount = _container->transform().childCount();

    bool h = _scrollRectComponent->horizontal(), v = _scrollRectComponent->vertical();
    if (h == v)
        Log::warning(
            "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    // Only a scroll view that is vertical and not horizontal gives a column; both or neither give
    // a row.
    _horizontal = h || !v;

    _lerp = false;
    // Page layout in whole units; halvings truncate toward zero.
    Rect own = _scrollRectRect->rect();
    // One page is as long as the view. For a width of 800 and three pages the content is 2400
    // long, the pages sit at -800, 0 and 800, and the stored content positions are 800, 0 and
    // -800. In a column the signs are reversed, as the first page is on top.
    int s = static_cast<int>(_horizontal ? own.width : own.height);
    int n = _pageCount;
    _fastSwipeThresholdMaxLimit = s;
    Vector2 size = _horizontal ? Vector2{float(s * n), 0.0f} : Vector2{0.0f, float(s * n)};
    _container->setSizeDelta(size);
    _container->setAnchoredPosition({float(int(size.x) / 2), float(int(size.y) / 2)});
    _pagePositions.clear();
    for (int i = 0; i < n; ++i) {
        Vector2 placed = _horizontal ? Vector2{float(s / 2 - (s * n) / 2 + i * s), 0.0f}
                                     : Vector2{0.0f, float((s * n) / 2 - s / 2 - i * s)};
        if (auto* page =
                _container->transform().child(i)->gameObject().getComponent<RectTransform>())
            page->setAnchoredPosition(placed);
        // Bringing a page into view moves the content the opposite way, hence the negation. An
        // entry is added even for a child without a RectTransform, so that indices keep matching
        // the children.
        _pagePositions.push_back({-placed.x, -placed.y});
    }
    SetPage(startingPage);

    // Page dots.
    _showPageSelection = false;
    if (unselectedPage && selectedPage) {
        // Dots are matched to pages by child index, so the counts must agree.
        if (pageSelectionIcons && pageSelectionIcons->transform().childCount() == _pageCount) {
            _showPageSelection = true;
            // No page has this index, so the first selection is applied and not skipped as
            // unchanged.
            _previousPageSelectionIndex = -1;
            _pageSelectionImages.clear();
            for (int i = 0; i < _pageCount; ++i) {
                auto* image =
                    pageSelectionIcons->transform().child(i)->gameObject().getComponent<Image>();
                if (!image)
                    Log::warning("Page selection icon at position " + std::to_string(i) +
                                 " is missing Image component");
                // A missing image is stored as an empty entry to keep later dots at their page's
                // index.
                _pageSelectionImages.push_back(image);
            }
        } else {
            Log::warning(
                "Different count of pages and selection icons - will not show page selection");
        }
    }
    setPageSelection(startingPage);

    // The listeners test this reference on each click; a bare this would dangle if a button
    // outlived the carousel.
    Ref<ScrollSnapBase> self(this);
    if (nextButton)
        if (auto* b = nextButton->getComponent<Button>())
            b->onClick().addListener([self] {
                if (self)
                    self->NextScreen();
            });
    if (prevButton)
        if (auto* b = prevButton->getComponent<Button>())
            b->onClick().addListener([self] {
                if (self)
                    self->PreviousScreen();
            });
}

void ScrollSnapBase::update() {
    if (inert_)
        return;
    if (_lerp) {
        // Each frame covers a share of the remaining way: at 0.02 seconds and a rate of 10 it is a
        // fifth. The clamp makes a frame of 0.1 seconds or longer land on the target instead of
        // overshooting.
        float t = Mathf::clamp01(decelerationRate * Time::deltaTime());
        Vector2 p = Vector2::lerp(contentPosition(), _lerpTo, t);
        // Shrinking steps would approach the target without a clear end, so within half a unit
        // (0.25 squared) the content snaps to it. Clearing the velocity keeps leftover scrolling
        // from carrying it off again.
        if ((p - _lerpTo).sqrMagnitude() < 0.25f) {
            p = _lerpTo;
            _lerp = false;
            _scrollRectComponent->setVelocity(Vector2::zero());
        }
        setContentPosition(p);
        if (_showPageSelection)
            setPageSelection(GetNearestPage());
    }
    // Runs outside glides too, because a drag moves the content without going through this class.
    setPageFades();
}

void ScrollSnapBase::setPageFades() {
    int s = _fastSwipeThresholdMaxLimit;
    if (s <= 0)
        return;
    Vector2 at = contentPosition();
    for (int i = 0; i < _pageCount && i < static_cast<int>(_pagePositions.size()); ++i) {
        auto* group = _container->transform().child(i)->gameObject().getComponent<CanvasGroup>();
        if (!group)
            continue;
        // Distance is measured in pages: 200 units off at a page length of 800 is 0.25, giving an
        // alpha of 0.75. From half a page away a page stops taking touches, so a faded neighbour
        // cannot catch a tap.
        float away = Vector2::distance(at, _pagePositions[static_cast<std::size_t>(i)]) / float(s);
        group->setAlpha(1.0f - away);
        group->setBlocksRaycasts(away < 0.5f);
    }
}

Vector2 ScrollSnapBase::contentPosition() const {
    return _container ? _container->anchoredPosition() : Vector2{};
}

void ScrollSnapBase::setContentPosition(Vector2 p) {
    if (_container)
        _container->setAnchoredPosition(p);
}

void ScrollSnapBase::SetPage(int page) {
    // This has to precede the clamp, whose upper bound would be -1 without pages, and std::clamp
    // is undefined for reversed bounds.
    if (_pagePositions.empty())
        return;
    page = std::clamp(page, 0, _pageCount - 1);
    setContentPosition(_pagePositions[static_cast<std::size_t>(page)]);
    _currentPage = page;
    setPageFades();
}

void ScrollSnapBase::LerpToPage(int page) {
    if (_pagePositions.empty())
        return;
    // There is no wrap-around: a step past either end glides back to the end page. As the current
    // page is set at once, two quick steps move two pages.
    page = std::clamp(page, 0, _pageCount - 1);
    onGlideStart();
    _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
    _lerp = true;
    _currentPage = page;
}

int ScrollSnapBase::GetNearestPage() const {
    if (_pagePositions.empty())
        return _currentPage;
    Vector2 at = contentPosition();
    int nearest = 0;
    float best = (_pagePositions[0] - at).sqrMagnitude();
    for (std::size_t i = 1; i < _pagePositions.size(); ++i) {
        float d = (_pagePositions[i] - at).sqrMagnitude();
        // The strict comparison lets the lower index win when two pages are equally near.
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapBase::NextScreen() {
    if (Model_Selection)
        Model_Selection->NextModel();
    LerpToPage(_currentPage + 1);
}

void ScrollSnapBase::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    if (Model_Selection)
        Model_Selection->PrevModel();
}

void ScrollSnapBase::setPageSelection(int page) {
    if (_previousPageSelectionIndex == page)
        return;
    // The level carousel leaves without recording the page when it has no dot for it; the others
    // go on and record the page even without dots.
    if (isLevelCarousel() &&
        (!_showPageSelection || page < 0 || page >= static_cast<int>(_pageSelectionImages.size())))
        return;
    if (!isLevelCarousel())
        Log::info(std::to_string(_previousPageSelectionIndex));
    // Yields null for an index outside the dots, including the initial -1, and for a dot without
    // an image.
    auto dot = [this](int i) -> Image* {
        if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size()))
            return nullptr;
        return _pageSelectionImages[static_cast<std::size_t>(i)].get();
    };
    if (Image* previous = dot(_previousPageSelectionIndex)) {
        previous->setSprite(unselectedPage);
        previous->setNativeSize();
    }
    if (Image* next = dot(page)) {
        next->setSprite(selectedPage);
        next->setNativeSize();
    }
    _previousPageSelectionIndex = page;
}

void ScrollSnapBase::onBeginDrag(PointerEventData&) {
    // Stops a running glide, which would otherwise pull the content against the finger.
    _lerp = false;
    _dragging = false;
    if (isLevelCarousel()) {
        _timeStamp = Time::unscaledTime();
        _startPosition = contentPosition();
    }
}

void ScrollSnapBase::onDrag(PointerEventData&) {
    if (!_dragging) {
        _dragging = true;
        // Outside the level carousel the swipe is timed and measured from the first drag event,
        // not from the start of the touch.
        if (!isLevelCarousel()) {
            _timeStamp = Time::unscaledTime();
            _startPosition = contentPosition();
        }
    } else if (_showPageSelection) {
        setPageSelection(GetNearestPage());
    }
}

void ScrollSnapBase::onEndDrag(PointerEventData&) {
    if (inert_)
        return;
    Vector2 at = contentPosition();
    // Positive means towards the next page: content moving left in a row, up in a column.
    float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    // With the default limits and a page length of 800, 150 units in 0.2 seconds is a swipe. 60
    // units is too short and 900 too long, so both settle on the nearest page.
    bool fast = Time::unscaledTime() - _timeStamp < fastSwipeThresholdTime &&
                std::fabs(d) > float(fastSwipeThresholdDistance) &&
                std::fabs(d) < float(_fastSwipeThresholdMaxLimit);
    if (fast) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
        // Must follow LerpToPage, which sets the current page that is compared here.
        followPage();
    }
    _dragging = false;
}

// A drag that settles on another page than next/previous would (a slow drag, or one longer
// than a page) takes the model selector along, so that the card shown, its model, its price
// and what a purchase grants stay one item.
void ScrollSnapBase::followPage() {
    ModelSelection* selection = Model_Selection.get();
    if (selection && selection->CurrentValue != _currentPage)
        selection->SelectModel(_currentPage);
}

} // namespace kv
