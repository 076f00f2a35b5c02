#include "ui/control_borders.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace tarvenic {

namespace {

double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto mix = [share](double x, double y) { return x + (y - x) * share; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())));
}

// How a style drew a control's border, measured from its pixels: whether the border is too faint on the
// window (at the middle of some side, neither of the two outermost pixels stands at
// kMinBorderContrast), and where its line lies on each side, counted inward from the control's edge
// (0 where the style drew no line at all).
struct Outline {
    bool faint = false;
    QMargins inset;
};

// A line that stands at this contrast or more is one the style drew as the border, faint or not; an
// inner highlight is fainter.
constexpr double kVisibleLine = 1.5;

Outline Measure(QSize size, const QColor& window, const std::function<void(QPainter*)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(window);
    {
        QPainter painter(&image);
        draw(&painter);
    }
    const int cx = size.width() / 2, cy = size.height() / 2;
    const struct {
        QPoint edge;
        QPoint inward;
    } sides[] = {{{0, cy}, {1, 0}},
                 {{cx, 0}, {0, 1}},
                 {{size.width() - 1, cy}, {-1, 0}},
                 {{cx, size.height() - 1}, {0, -1}}};
    Outline outline;
    int insets[4] = {};
    for (int side = 0; side < 4; ++side) {
        double best = 1;
        int strongest = 0;
        for (int depth = 0; depth < 2; ++depth) {
            const QPoint at = sides[side].edge + sides[side].inward * depth;
            if (!image.rect().contains(at)) continue;
            const double contrast = ContrastRatio(image.pixelColor(at), window);
            if (contrast > best) {
                best = contrast;
                strongest = depth;
            }
        }
        if (best < kMinBorderContrast) outline.faint = true;
        if (best >= kVisibleLine) insets[side] = strongest;  // else no line of the style's to follow
    }
    outline.inset = QMargins(insets[0], insets[1], insets[2], insets[3]);
    return outline;
}

// The application's style with the borders of fields, drop-down lists and buttons drawn again in
// BorderColour wherever the style's own border is too faint on the window: over the style's own line,
// where it drew one, else along the control's edge. What the style draws is measured once for each
// kind of control, size, state and palette. Fusion's borders are rounded rectangles of 2 pixels'
// radius on the half-pixel grid, which the new line lies exactly over; other styles' are square.
class BorderStyle final : public QProxyStyle {
public:
    BorderStyle(QStyle* base, bool rounded) : QProxyStyle(base), rounded_(rounded) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_FrameLineEdit) {
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
                KeepVisible(element, *frame, painter,
                            [this, element, widget](const QStyleOption& o, QPainter* p) {
                                baseStyle()->drawPrimitive(element, &o, p, widget);
                            });
        } else if (element == PE_PanelButtonCommand) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
                KeepVisible(element, *button, painter,
                            [this, element, widget](const QStyleOption& o, QPainter* p) {
                                baseStyle()->drawPrimitive(element, &o, p, widget);
                            });
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ComboBox) return;
        if (const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            KeepVisible(0x10000 + control, *list, painter,
                        [this, control, widget](const QStyleOption& o, QPainter* p) {
                            baseStyle()->drawComplexControl(
                                control, static_cast<const QStyleOptionComplex*>(&o), p, widget);
                        });
        }
    }

private:
    using Draw = std::function<void(const QStyleOption&, QPainter*)>;

    template <typename Option>
    void KeepVisible(int kind, const Option& option, QPainter* painter, const Draw& draw) const {
        const QColor window = option.palette.color(QPalette::Window);
        const Outline outline = Measured(kind, option, window, [&](QPainter* p) {
            Option atOrigin = option;
            atOrigin.rect.moveTo(0, 0);
            draw(atOrigin, p);
        });
        if (!outline.faint) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, rounded_);
        painter->translate(0.5, 0.5);
        painter->setPen(BorderColour(option.palette));
        painter->setBrush(Qt::NoBrush);
        const QRectF line(option.rect.marginsRemoved(outline.inset).adjusted(0, 0, -1, -1));
        if (rounded_) {
            painter->drawRoundedRect(line, 2, 2);
        } else {
            painter->drawRect(line);
        }
        painter->restore();
    }

    Outline Measured(int kind, const QStyleOption& option, const QColor& window,
                     const std::function<void(QPainter*)>& draw) const {
        const QStyle::State looks = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Sunken |
                                    QStyle::State_On | QStyle::State_Raised | QStyle::State_MouseOver;
        const Key key{kind,
                      option.rect.width(),
                      option.rect.height(),
                      int(option.state & looks),
                      option.palette.cacheKey(),
                      window.rgba()};
        if (const auto found = measured_.find(key); found != measured_.end()) return found->second;
        if (measured_.size() > 256) measured_.clear();  // palettes come and go
        const Outline outline = Measure(option.rect.size(), window, draw);
        measured_.emplace(key, outline);
        return outline;
    }

    using Key = std::tuple<int, int, int, int, qint64, QRgb>;
    bool rounded_;
    mutable std::map<Key, Outline> measured_;
};

// The application's style under the proxies that wrap it (a platform theme's, such as qt6ct's).
QStyle* InnermostStyle() {
    QStyle* style = QApplication::style();
    while (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
    return style;
}

// One border style for each base style, for every bordered control of the program, kept by the
// application: a control must not outlive its style, and the application outlives every window.
// Null when the style cannot be made again by its name.
QStyle* SharedBorderStyle(const QString& baseName) {
    const QByteArray property = "tarvenicBorderStyle-" + baseName.toLower().toUtf8();
    if (auto* kept = qApp->property(property.constData()).value<QObject*>())
        return static_cast<QStyle*>(kept);
    QStyle* base = QStyleFactory::create(baseName);
    if (!base) return nullptr;
    auto* style = new BorderStyle(base, baseName.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0);
    style->setParent(qApp);
    qApp->setProperty(property.constData(), QVariant::fromValue(static_cast<QObject*>(style)));
    return style;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor BorderColour(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor fusionShade = window.darker(140);
    if (ContrastRatio(fusionShade, window) >= kMinBorderContrast) return fusionShade;
    const QColor text = palette.color(QPalette::WindowText);
    // The contrast grows with the share of the text colour: the least share that reaches the goal,
    // to within 1/64, or the text colour itself.
    double low = 0, high = 1;
    for (int step = 0; step < 6; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mix(window, text, middle), window) >= kMinBorderContrast ? high : low) = middle;
    }
    return Mix(window, text, high);
}

void KeepBorderVisible(QWidget* control) {
    if (QStyle* style = SharedBorderStyle(InnermostStyle()->name())) control->setStyle(style);
}

}  // namespace tarvenic
