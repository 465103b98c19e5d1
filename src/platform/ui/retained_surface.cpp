/*
 * Records a screen's drawing and paints it again in pixels. Emit keeps each operation, empties the
 * list on Clear and ignores page operations, then asks the owner to repaint. Replay clips to the
 * widget, scales twips down to pixels and paints every kept operation without antialiasing.
 */
#include "platform/ui/retained_surface.h"

#include "platform/ui/qt_drawing.h"

namespace quon {

RetainedSurface::RetainedSurface() : SurfaceCore(0, 0) {}

void RetainedSurface::SetAreaPixels(QSize pixelSize) {
  SetAreaTwips(PixelsToTwips(pixelSize.width()), PixelsToTwips(pixelSize.height()));
}

void RetainedSurface::Emit(const DrawOp &op) {
  switch (op.kind) {
  case DrawKind::Clear:
    ops_.clear();
    break;
  case DrawKind::NewPage:
  case DrawKind::EndDoc:
    return; // a screen has no pages
  default:
    ops_.push_back(op);
    break;
  }
  // Runs after both a Clear and a recorded op, but not after page ops, which return early.
  if (invalidate_) invalidate_();
}

TextExtent RetainedSurface::Measure(const FontSpec &font, const std::string &text) const {
  return measure_(font, text);
}

void RetainedSurface::Replay(QPainter &painter, QSize pixelSize) const {
  painter.save();
  // The clip is set before scaling, so it is in pixels.
  painter.setClipRect(QRect(QPoint(0, 0), pixelSize));
  painter.scale(1 / kScreenTwipsPerPixel, 1 / kScreenTwipsPerPixel);
  // No ShapedTexts is passed, so every text here is drawn by drawText.
  PaintOps(painter, ops_, kScreenTwipsPerPixel, false);
  painter.restore();
}

} // namespace quon
