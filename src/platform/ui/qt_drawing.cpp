/*
 * Turns recorded drawing operations, given in twips, into Qt painting. Fonts are sized in twips so
 * a painter scaled to twips draws them at true size. TextMeasurer caches text widths per font, and
 * ShapedTexts caches glyph layouts per font. PaintOps walks the operations in order. It batches
 * shaped texts into glyph runs and draws other texts with drawText. Lines, boxes and points get a
 * pen scaled by twipsPerPixel. Coordinates beyond kFarTwips are clipped or clamped first, and far
 * operations of any other kind are dropped.
 */
#include "platform/ui/qt_drawing.h"
#include "platform/segment_clip.h"

#include <unordered_map>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace quon {

namespace {

// Rgb is packed as 0xRRGGBB, so 0x0000FF gives blue 255 with red and green 0.
QColor ToQColor(Rgb c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The op's width is in pixels, and the painter works in twips: width 4 at 15 twips per pixel makes
// a 60-twip pen.
QPen PenFor(const DrawOp &op, double twipsPerPixel) {
  QPen pen(ToQColor(op.color), op.width * twipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return pen;
}

// Corners may come in either order: (10,50)-(0,20) becomes the rectangle (0,20)-(10,50), so its
// width and height are never negative.
QRectF Normalised(const DrawOp &op) {
  return QRectF(QPointF(std::min(op.x1, op.x2), std::min(op.y1, op.y2)),
                QPointF(std::max(op.x1, op.x2), std::max(op.y1, op.y2)));
}

} // namespace

// The name is trimmed and compared ignoring case; an empty name also gets Liberation Sans, and any
// other name is returned as it stands.
QString FontFamilyFor(const std::string &name) {
  const QString n = QString::fromStdString(name).trimmed();
  // The controls' "MS Sans Serif" is about as wide as Arial; a wider sans would overflow the
  // captions laid out for it.
  if (n.compare("arial", Qt::CaseInsensitive) == 0 || n.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
      n.isEmpty())
    return QStringLiteral("Liberation Sans");
  return n;
}

QFont TwipsFont(const FontSpec &font) {
  QFont f(FontFamilyFor(font.name));
  f.setStyleHint(QFont::SansSerif);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Points times 20 is twips, used as the pixel size because the painter is scaled to twips: 9
  // points gives 180. A zero or tiny size still yields 1.
  f.setPixelSize(std::max(1, qRound(font.size * 20)));
  f.setBold(font.bold);
  f.setUnderline(font.underline);
  return f;
}

// Builds fresh metrics on every call; the width and line spacing both come back in twips.
TextExtent QtTextExtent(const FontSpec &font, const std::string &text) {
  const QFontMetricsF metrics(TwipsFont(font));
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.lineSpacing()};
}

// One font's metrics and its line spacing, with the widths already measured in it, keyed by text.
struct TextMeasurer::Face {
  FontSpec font;
  QFontMetricsF metrics;
  double lineSpacing;
  std::unordered_map<std::string, double> widths;
};

namespace {
// At most 8 fonts are kept, and each keeps at most 8192 widths.
constexpr std::size_t kMeasuredFaces = 8;
constexpr std::size_t kRememberedWidths = 8192;
} // namespace

TextMeasurer::TextMeasurer() = default;
TextMeasurer::~TextMeasurer() = default;

TextExtent TextMeasurer::operator()(const FontSpec &font, const std::string &text) {
  // Texts come in runs of one font: the last font is looked at first.
  Face *face = last_ != nullptr && last_->font == font ? last_ : nullptr;
  for (std::size_t i = 0; face == nullptr && i < faces_.size(); ++i)
    if (faces_[i]->font == font) face = faces_[i].get();
  if (face == nullptr) {
    if (faces_.size() >= kMeasuredFaces) faces_.erase(faces_.begin());
    const QFontMetricsF metrics(TwipsFont(font));
    faces_.push_back(std::make_unique<Face>(Face{font, metrics, metrics.lineSpacing(), {}}));
    face = faces_.back().get();
  }
  last_ = face;
  auto found = face->widths.find(text);
  if (found == face->widths.end()) {
    // A full map is emptied as a whole rather than trimmed; the following texts refill it.
    if (face->widths.size() >= kRememberedWidths) face->widths.clear();
    found = face->widths.emplace(text, face->metrics.horizontalAdvance(QString::fromStdString(text))).first;
  }
  return {found->second, face->lineSpacing};
}

namespace {
constexpr std::size_t kShapedFaces = 8;
constexpr std::size_t kShapedTexts = 16384;
} // namespace

ShapedTexts::ShapedTexts() = default;
ShapedTexts::~ShapedTexts() = default;

// Linear search by the requested FontSpec, with the same oldest-first eviction. The ascent is kept
// so that a text's top plus it gives the baseline.
ShapedTexts::Face &ShapedTexts::FaceFor(const FontSpec &font) {
  for (const auto &f : faces_)
    if (f->wanted == font) return *f;
  if (faces_.size() >= kShapedFaces) faces_.erase(faces_.begin());
  auto face = std::make_unique<Face>();
  face->wanted = font;
  face->font = TwipsFont(font);
  face->ascent = QFontMetricsF(face->font).ascent();
  faces_.push_back(std::move(face));
  return *faces_.back();
}

// The returned reference stays valid until this face's map is cleared or the face is evicted.
// unordered_map insertions do not move elements.
const ShapedTexts::Shaped &ShapedTexts::Shape(Face &face, const std::string &text) {
  auto found = face.texts.find(text);
  if (found != face.texts.end()) return found->second;
  if (face.texts.size() >= kShapedTexts) face.texts.clear();
  Shaped shaped;
  // An underline is drawn along the text as a whole, so underlined texts are drawn as texts.
  if (!face.wanted.underline) {
    QTextLayout layout(QString::fromStdString(text), face.font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Only a text laid out as one glyph run is kept as glyphs. A text in several runs, or one
    // whose line failed, stays not whole and is drawn by drawText. That result is cached too, so
    // shaping is not retried.
    if (line.isValid() && runs.size() == 1) {
      shaped.font = runs[0].rawFont();
      const QVector<quint32> glyphs = runs[0].glyphIndexes();
      const QVector<QPointF> positions = runs[0].positions();
      // The blanks that pad a text to its column draw nothing: the other glyphs keep their
      // places without them.
      const QVector<quint32> blank = shaped.font.glyphIndexesForString(QStringLiteral(" "));
      // If a space does not shape to exactly one glyph, no glyph counts as blank.
      auto isBlank = [&](qsizetype i) { return blank.size() == 1 && glyphs[i] == blank[0]; };
      qsizetype first = 0, end = glyphs.size();
      while (first < end && isBlank(first))
        ++first;
      while (end > first && isBlank(end - 1))
        --end;
      for (qsizetype i = first; i < end; ++i) {
        shaped.glyphs.push_back(glyphs[i]);
        // Layout positions sit on the baseline at the line's ascent. Subtracting it makes them
        // relative to the baseline, so a glyph at (120, 180) with ascent 180 becomes (120, 0).
        shaped.positions.push_back(positions[i] - QPointF(0, line.ascent()));
      }
      shaped.whole = true;
    }
  }
  return face.texts.emplace(text, std::move(shaped)).first->second;
}

namespace {

// Consecutive texts of one font and colour, gathered to be drawn as one glyph run.
class GlyphBatch {
public:
  // An empty batch takes nothing, so its first text sets the font and colour through Add.
  bool Takes(const QRawFont &font, Rgb color) const {
    return !glyphs_.isEmpty() && color_ == color && font_ == font;
  }
  // Font and colour are taken from the first text only; callers check Takes before adding to a
  // non-empty batch.
  void Add(const ShapedTexts::Shaped &text, Rgb color, QPointF origin) {
    if (glyphs_.isEmpty()) {
      font_ = text.font;
      color_ = color;
    }
    glyphs_ += text.glyphs;
    for (const QPointF &p : text.positions)
      positions_.push_back(origin + p);
  }
  bool Empty() const { return glyphs_.isEmpty(); }
  Rgb Color() const { return color_; }
  // Positions are already absolute, so the run is drawn at (0,0); the batch is emptied for reuse
  // afterwards.
  void Draw(QPainter &painter) {
    if (glyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    glyphs_.clear();
    positions_.clear();
  }

private:
  QRawFont font_;
  Rgb color_ = 0;
  QVector<quint32> glyphs_;
  QVector<QPointF> positions_;
};

} // namespace

namespace {

// Far beyond any page or screen, yet small enough for every paint device to write: a device
// such as a PDF file cannot hold a coordinate of any size, so nothing beyond it is painted.
constexpr double kFarTwips = 1e7;

bool Near(double v) { return std::fabs(v) <= kFarTwips; }

// The part of the line within kFarTwips of the origin on both axes (Liang-Barsky); false when
// none.
bool ClipFar(double &x1, double &y1, double &x2, double &y2) {
  // A non-finite end drops the line. A line wholly within range is kept unchanged; otherwise it is
  // cut to the square of ±kFarTwips.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  if (Near(x1) && Near(y1) && Near(x2) && Near(y2)) return true;
  return ClipSegment(x1, y1, x2, y2, -kFarTwips, -kFarTwips, kFarTwips, kFarTwips);
}

} // namespace

// The painter's state is saved and restored around all drawing. A null shaped draws every text
// with drawText.
void PaintOps(QPainter &painter, const std::vector<DrawOp> &ops, double twipsPerPixel, bool smoothShapes,
              ShapedTexts *shaped) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, smoothShapes);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // Texts mostly come in runs of one font: it is set up once a run.
  const FontSpec *lastFont = nullptr;
  double ascent = 0;
  bool textPen = false; // the pen is a text pen of textColor
  Rgb textColor = 0;
  // Skips setPen when the current pen is already a text pen of this colour. Line, box and point
  // ops reset textPen because they replace the pen.
  auto useTextPen = [&](Rgb color) {
    if (!textPen || textColor != color) {
      painter.setPen(ToQColor(color));
      textPen = true;
      textColor = color;
    }
  };
  GlyphBatch batch;
  auto drawBatch = [&] {
    if (batch.Empty()) return;
    useTextPen(batch.Color());
    batch.Draw(painter);
  };
  ShapedTexts::Face *face = nullptr;
  for (const DrawOp &original : ops) {
    DrawOp far;
    const DrawOp *at = &original;
    // A box from (0,0) to (2e7,5) is clamped to (0,0)-(1e7,5). A far text or point is skipped.
    if (!(Near(original.x1) && Near(original.y1) && Near(original.x2) && Near(original.y2))) {
      far = original;
      const bool shape = far.kind == DrawKind::Line || far.kind == DrawKind::Box || far.kind == DrawKind::FilledBox;
      if (far.kind == DrawKind::Line ? !ClipFar(far.x1, far.y1, far.x2, far.y2) : !shape) continue;
      if (far.kind != DrawKind::Line) {
        // Any NaN or infinite corner makes the sum non-finite, and the box is dropped.
        if (!std::isfinite(far.x1 + far.y1 + far.x2 + far.y2)) continue;
        far.x1 = std::clamp(far.x1, -kFarTwips, kFarTwips);
        far.x2 = std::clamp(far.x2, -kFarTwips, kFarTwips);
        far.y1 = std::clamp(far.y1, -kFarTwips, kFarTwips);
        far.y2 = std::clamp(far.y2, -kFarTwips, kFarTwips);
      }
      at = &far;
    }
    const DrawOp &op = *at;
    // Batched glyphs are drawn before any other op, so the stacking order follows the op order.
    if (op.kind != DrawKind::Text) drawBatch();
    switch (op.kind) {
    case DrawKind::Text: {
      if (shaped != nullptr) {
        // The face pointer is reused while consecutive texts share a font; FaceFor is asked only
        // on a change.
        if (face == nullptr || !(face->wanted == op.font)) face = &shaped->FaceFor(op.font);
        const ShapedTexts::Shaped &text = shaped->Shape(*face, op.text);
        if (text.whole) {
          if (!batch.Takes(text.font, op.color)) drawBatch();
          // op.y1 is the text's top, and adding the ascent puts the glyphs on their baseline.
          batch.Add(text, op.color, QPointF(op.x1, op.y1 + face->ascent));
          break;
        }
        // A text that did not shape whole flushes the batch first, so earlier texts stay beneath
        // it.
        drawBatch();
      }
      // Far texts are skipped, so text ops always come from ops itself, and lastFont points into
      // that vector for the whole loop.
      if (lastFont == nullptr || !(*lastFont == op.font)) {
        const QFont font = TwipsFont(op.font);
        painter.setFont(font);
        ascent = QFontMetricsF(font).ascent();
        lastFont = &op.font;
      }
      useTextPen(op.color);
      painter.drawText(QPointF(op.x1, op.y1 + ascent), QString::fromStdString(op.text));
      break;
    }
    case DrawKind::Line:
      textPen = false;
      painter.setPen(PenFor(op, twipsPerPixel));
      painter.setBrush(Qt::NoBrush);
      painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
      break;
    case DrawKind::Box:
      textPen = false;
      painter.setPen(PenFor(op, twipsPerPixel));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(Normalised(op));
      break;
    case DrawKind::FilledBox:
      // fillRect leaves the pen alone, so textPen stays as it was.
      painter.fillRect(Normalised(op), ToQColor(op.color));
      break;
    case DrawKind::Point: {
      // A dot as wide as the line width, centred on the point.
      const double d = op.width * twipsPerPixel;
      textPen = false;
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(op.color));
      // Widths of 1 or less give a square d wide, and wider ones give a circle d across.
      if (op.width <= 1)
        painter.drawRect(QRectF(op.x1 - d / 2, op.y1 - d / 2, d, d));
      else
        painter.drawEllipse(QPointF(op.x1, op.y1), d / 2, d / 2);
      break;
    }
    case DrawKind::Clear:
    case DrawKind::NewPage:
    case DrawKind::EndDoc:
      break;
    }
  }
  // Texts still batched at the end are drawn before the painter's state is restored.
  drawBatch();
  painter.restore();
}

} // namespace quon
