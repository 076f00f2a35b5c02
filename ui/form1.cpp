// TForm1: creation of the window and its controls, the event bindings and the error guard.
#include "form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "boxes.h"
#include "errors.h"
#include "pictures.h"
#include "units.h"
#include "window_frame.h"

namespace tarvenic {

namespace {

// Geometry of the layout at 96 dots per inch; Qt's high-DPI scaling maps it to denser screens.
constexpr QPoint kWindowPosition(94, 120);   // outer top-left corner
constexpr QSize kWindowOuterSize(664, 438);  // frame and title bar included
constexpr QSize kCanvasSize(645, 406);       // right edge of Label11, bottom edge of Image1
constexpr int kLabel11WrapWidth = 157;
constexpr int kTimer1Interval = 4000;
constexpr int kTimer2Interval = 5000;
constexpr int kCaretRestDelay = 10000;

const QString kCaption = QStringLiteral("Ruvelta 1.0 (Cortes\u00eda de www.tarvenic.example)");

QFont PixelFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The window font: 13 pixels for "0" at 96 dpi, the height every field, list and button is laid
// out for. DejaVu Sans at 11 pixels has exactly that line height.
QFont WindowFont() { return PixelFont({"DejaVu Sans"}, 11, false); }
QFont CaptionFont() { return PixelFont({"Liberation Serif", "Times New Roman"}, 16, true); }
QFont SansBold(int px) { return PixelFont({"Liberation Sans", "Arial"}, px, true); }
QFont FormulaFont() { return PixelFont({"DejaVu Sans"}, 16, true); }

// Stops the text caret blinking after kCaretRestDelay without input, and starts it again on the next
// key or mouse event, as other desktop toolkits do. A blinking caret repaints its field twice a
// second for as long as the window is active, so an untouched window would never let the processor
// rest; the caret stays shown while it rests. The blink period is an application-wide setting: a
// negative one hands it back to the platform, and so does the destructor.
class CaretRest : public QObject {
public:
    explicit CaretRest(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("caretRest"));
        quiet_ = new QTimer(this);
        quiet_->setObjectName(QStringLiteral("caretRestTimer"));  // its interval is the delay
        quiet_->setSingleShot(true);
        quiet_->setInterval(kCaretRestDelay);
        connect(quiet_, &QTimer::timeout, this, &CaretRest::Rest);
        qApp->installEventFilter(this);
        quiet_->start();
    }
    ~CaretRest() override {
        if (resting_) QApplication::setCursorFlashTime(-1);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TabletPress:
                if (resting_) {
                    resting_ = false;
                    QApplication::setCursorFlashTime(-1);
                }
                quiet_->start();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Rest() {
        if (QApplication::cursorFlashTime() <= 0) return;  // the desktop has blinking off
        resting_ = true;
        QApplication::setCursorFlashTime(0);
    }

    QTimer* quiet_ = nullptr;
    bool resting_ = false;
};

}  // namespace

// A label sizes itself to its text; an empty text is measured as one blank.
void TForm1::FitToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    if (label->wordWrap()) {
        const QRect lines =
            metrics.boundingRect(QRect(0, 0, kLabel11WrapWidth, 100000), Qt::TextWordWrap, text);
        label->resize(lines.size());
    } else {
        label->resize(metrics.size(Qt::TextSingleLine, text));
    }
}

TForm1::TForm1(const QString& applicationTitle, QWidget* parent)
    : QWidget(parent), applicationTitle_(applicationTitle) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIconText(applicationTitle);  // the task-bar entry shows the application title
    setAccessibleName(kCaption);
    setAccessibleDescription(QStringLiteral(
        "Calculadora de la ley de Ohm: ingrese dos de los valores de resistencia, tensi\u00f3n, "
        "corriente y potencia, elija sus unidades y pulse Calcular para obtener los otros dos."));
    setFont(WindowFont());

    // The controls live on a fixed canvas inside a scroll area: they never move with the window,
    // and scroll bars appear when the window is smaller than their extent.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setFixedSize(kCanvasSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    CreateControls();
    scrollArea_->setWidget(canvas_);

    // A control that takes the focus while outside the visible part scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && canvas_->isAncestorOf(now)) scrollArea_->ensureWidgetVisible(now, 0, 0);
    });

    // The outer frame is fitted to 664 x 438 once the window manager has framed the window.
    move(kWindowPosition);
    resize(kWindowOuterSize.shrunkBy(QMargins(1, 20, 1, 5)));

    Edit1->setFocus();
    Edit1->selectAll();
    new CaretRest(this);
}

void TForm1::CreateControls() {
    auto label = [this](const char* name, QPoint at, const QFont& font, const QString& text) {
        auto* l = new QLabel(text, canvas_);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        l->setAutoFillBackground(true);  // labels paint their rectangle before their text
        l->move(at);
        return l;
    };
    auto picture = [this](const char* name, QPoint at, const QString& source, bool visible) {
        auto* l = new QLabel(canvas_);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(LoadPicture(source, qApp->devicePixelRatio()));
        l->move(at);
        l->resize(l->pixmap().deviceIndependentSize().toSize());
        l->setVisible(visible);
        return l;
    };
    auto unitList = [this](const char* name, QPoint at, int row, const QString& accessibleName) {
        auto* list = new QComboBox(canvas_);
        list->setObjectName(QLatin1String(name));
        for (const UnitItem& item : kUnitLists[row - 1].items) {
            list->addItem(QString::fromStdString(UnitItemText(item)));
        }
        list->setCurrentIndex(-1);  // FormShow selects the default unit
        list->setGeometry(QRect(at, QSize(145, 21)));
        list->setMaxVisibleItems(8);
        // The drop-down list is exactly as wide as the box and clips the item texts, so the
        // blanks keep the exponent codes out of sight.
        list->setItemDelegate(new QStyledItemDelegate(list));
        list->view()->setTextElideMode(Qt::ElideNone);
        list->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->view()->window()->setMaximumWidth(list->width());
        list->setAccessibleName(accessibleName);
        return list;
    };
    auto field = [this](const char* name, QPoint at, const QString& accessibleName) {
        auto* edit = new QLineEdit(QStringLiteral("0"), canvas_);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(QRect(at, QSize(121, 21)));
        edit->setAccessibleName(accessibleName);
        edit->installEventFilter(this);
        return edit;
    };
    auto button = [this](const char* name, QRect geometry, const QString& text) {
        auto* b = new QPushButton(text, canvas_);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        b->setAutoDefault(true);  // Enter on the focused button presses it; nothing else is default
        return b;
    };
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(interval);
        return t;
    };

    // Created in drawing order: each label and picture over the ones before it, and the fields,
    // lists and buttons above them all.
    Label8 = label("Label8", {4, 3}, CaptionFont(),
                   QStringLiteral("Ingrese solamente dos de los cuatro valores y haga click en el "
                                  "bot\u00f3n Calcular."));
    Image2 = picture("Image2", {427, 52}, QStringLiteral("logo"), true);  // white is transparent
    Label12 = label("Label12", {483, 28}, SansBold(13), QStringLiteral("Tarvenic Soft"));
    Label1 = label("Label1", {4, 43}, CaptionFont(), QStringLiteral("(R) Resistencia"));
    Label2 = label("Label2", {4, 75}, CaptionFont(), QStringLiteral("(E) Tensi\u00f3n"));
    Label3 = label("Label3", {4, 107}, CaptionFont(), QStringLiteral("(I) Corriente"));
    Label4 = label("Label4", {4, 139}, CaptionFont(), QStringLiteral("(W) Potencia"));
    Image4 = picture("Image4", {5, 234}, QStringLiteral("banner-upper-b"), false);
    Label9 = label("Label9", {220, 303}, SansBold(12), QStringLiteral("soporte@tarvenic.example"));
    Label7 = label("Label7", {4, 303}, SansBold(12), QStringLiteral("Copyright \u00a9 2026 Tarvenic Soft"));
    Label10 = label("Label10", {4, 325}, SansBold(12),
                    QStringLiteral("Visite www.tarvenic.example: m\u00e1s herramientas gratis"));
    Image3 = picture("Image3", {5, 234}, QStringLiteral("banner-upper-a"), true);
    Image1 = picture("Image1", {5, 346}, QStringLiteral("banner-lower-a"), true);
    Image6 = picture("Image6", {5, 346}, QStringLiteral("banner-lower-b"), false);
    Label11 = label("Label11", {488, 124}, SansBold(12),
                    QStringLiteral("Tarvenic Soft tambi\u00e9n ofrece: c\u00f3digo de colores de "
                                   "resistencias, filtros RC, divisores de tensi\u00f3n y "
                                   "c\u00e1lculo de disipadores. \u00a1Pruebe nuestras "
                                   "herramientas gratuitas!"));
    Label11->setWordWrap(true);
    lblFormulas = label("lblFormulas", {8, 203}, FormulaFont(), QString());
    lblFormulas->setAccessibleName(QStringLiteral("F\u00f3rmulas utilizadas"));

    ComboBox1 = unitList("ComboBox1", {248, 40}, 1, QStringLiteral("Unidad de resistencia"));
    ComboBox1->setFont(WindowFont());  // the list holds the window's font itself
    ComboBox2 = unitList("ComboBox2", {248, 72}, 2, QStringLiteral("Unidad de tensi\u00f3n"));
    ComboBox3 = unitList("ComboBox3", {248, 104}, 3, QStringLiteral("Unidad de corriente"));
    ComboBox4 = unitList("ComboBox4", {248, 136}, 4, QStringLiteral("Unidad de potencia"));
    cmdCalcular = button("cmdCalcular", {116, 171, 75, 25}, QStringLiteral("Calcular"));
    Edit1 = field("Edit1", {120, 40}, QStringLiteral("Resistencia (R)"));
    Edit2 = field("Edit2", {120, 72}, QStringLiteral("Tensi\u00f3n (E)"));
    Edit3 = field("Edit3", {120, 104}, QStringLiteral("Corriente (I)"));
    Edit4 = field("Edit4", {120, 136}, QStringLiteral("Potencia (W)"));
    cmdBorrar = button("cmdBorrar", {212, 171, 85, 25}, QStringLiteral("Borrar valores"));
    Timer1 = timer("Timer1", kTimer1Interval);
    Timer2 = timer("Timer2", kTimer2Interval);

    for (QLabel* l : canvas_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->pixmap().isNull()) FitToText(l);
    }

    // Tab cycle: Edit1, ComboBox1, Edit2, ..., ComboBox4, cmdCalcular, cmdBorrar, back to Edit1.
    QWidget* cycle[] = {Edit1,     ComboBox1, Edit2,     ComboBox2,   Edit3,
                        ComboBox3, Edit4,     ComboBox4, cmdCalcular, cmdBorrar};
    for (std::size_t i = 0; i + 1 < std::size(cycle); ++i) setTabOrder(cycle[i], cycle[i + 1]);

    // Event bindings.
    for (int row = 1; row <= kRowCount; ++row) {
        connect(UnitList(row), &QComboBox::activated, this,
                [this, row] { Guarded([this, row] { ComboBoxChange(row); }); });
    }
    connect(cmdCalcular, &QPushButton::clicked, this, [this] { Guarded([this] { cmdCalcularClick(); }); });
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { Guarded([this] { cmdBorrarClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });
    Timer1->start();
    Timer2->start();
}

template <typename Handler>
void TForm1::Guarded(Handler&& handler) {
    try {
        handler();
    } catch (const Error& e) {
        ReportError(applicationTitle_,
                    QString::fromUtf8(e.Message().data(), static_cast<qsizetype>(e.Message().size())));
    } catch (const std::exception& e) {
        ReportError(applicationTitle_, QString::fromUtf8(e.what()));
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && !frameFitted_ && watched == windowHandle()) {
        FitFrameToOuterSize();
    }
    // A field's exit runs when the focus moves to another control of this window, not when
    // another window or a drop-down list takes the activation.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int row = 1; row <= kRowCount; ++row) {
                if (watched == Field(row)) Guarded([this, row] { EditExit(row); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        windowHandle()->installEventFilter(this);  // for the first Expose, see eventFilter
        Guarded([this] { FormShow(); });
    }
    QWidget::showEvent(event);
}

// The outer size includes the frame, which the window manager adds: resize the client area once
// the frame's margins are known. A frame drawn inside the window never takes room from the content.
void TForm1::FitFrameToOuterSize() {
    const QWindow* window = windowHandle();
    if (!window) return;
    const QMargins margins = window->frameMargins();
    if (margins.isNull()) return;
    frameFitted_ = true;
    resize(ClientSizeForOuterSize(kWindowOuterSize, margins, FrameDrawnInsideWindow(), kCanvasSize));
}

QLineEdit* TForm1::Field(int row) const {
    const std::array<QLineEdit*, kRowCount> fields{Edit1, Edit2, Edit3, Edit4};
    return fields[row - 1];
}

QComboBox* TForm1::UnitList(int row) const {
    const std::array<QComboBox*, kRowCount> lists{ComboBox1, ComboBox2, ComboBox3, ComboBox4};
    return lists[row - 1];
}

}  // namespace tarvenic
