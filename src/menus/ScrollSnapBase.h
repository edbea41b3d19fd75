#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace kv {

class ModelSelection;

// A strip of pages on the scroll view of the same object that glides and snaps to one page
// at a time, moved by swipes or next/previous, with a row of page dots. The members of the
// family differ in where the first page comes from and in a few details (see the hooks).
// Pages with a CanvasGroup fade by their distance from the view, because the interface has
// no clipping: neighbouring pages would otherwise show beside the current one.
class ScrollSnapBase : public Behaviour,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    KV_COMPONENT(ScrollSnapBase, Behaviour)

public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;  // seconds
    int fastSwipeThresholdDistance = 100; // content units
    float decelerationRate = 10.0f;       // per second
    Ref<GameObject> prevButton;
    Ref<GameObject> nextButton;
    std::shared_ptr<Sprite> unselectedPage;
    std::shared_ptr<Sprite> selectedPage;
    Ref<GameObject> pageSelectionIcons;
    Ref<ModelSelection> Model_Selection;

    void start() override;
    void update() override;

    void NextScreen();
    void PreviousScreen();
    void LerpToPage(int page);
    void SetPage(int page);
    int GetNearestPage() const;

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

    int pageCount() const { return _pageCount; }
    int currentPage() const { return _currentPage; }
    const std::vector<Vector2>& pagePositions() const { return _pagePositions; }

protected:
    // The page to open on, from the store; negative keeps `startingPage`.
    virtual int storedStartPage() const = 0;
    // The level member lights the start page's dot from page 1 on only, logs nothing when a
    // dot changes, plays a sound at each glide and records the drag start at its beginning.
    virtual bool isLevelCarousel() const { return false; }
    virtual void onGlideStart() {}

private:
    void setPageSelection(int page);
    void followPage();
    void setPageFades();
    Vector2 contentPosition() const;
    void setContentPosition(Vector2 p);

    Ref<ScrollRect> _scrollRectComponent;
    Ref<RectTransform> _scrollRectRect;
    Ref<RectTransform> _container;
    bool _horizontal = true;
    int _fastSwipeThresholdMaxLimit = 0;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0.0f;
    Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Ref<Image>> _pageSelectionImages;
    bool inert_ = true;
};

} // namespace kv
