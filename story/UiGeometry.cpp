/*
 * Converts between a rectangle's vertical edge offsets and the size and pivot position that
 * RectTransform holds.
 */
#include "story/UiGeometry.h"

#include "engine/ui/RectTransform.h"

namespace story {

void UiGeometry::setVerticalOffsets(engine::RectTransform& rect, float bottom, float top) {
    // Size comes first because the position reads it: bottom 10, top -20, pivot 0.5 give size -30,
    // position -5.
    rect.sizeDelta.y = top - bottom;
    rect.anchoredPosition.y = bottom + rect.sizeDelta.y * rect.pivot.y;
}

float UiGeometry::bottomOffset(const engine::RectTransform& rect) {
    return rect.anchoredPosition.y - rect.sizeDelta.y * rect.pivot.y;
}

float UiGeometry::topOffset(const engine::RectTransform& rect) {
    return rect.anchoredPosition.y + rect.sizeDelta.y * (1 - rect.pivot.y);
}

}  // namespace story
