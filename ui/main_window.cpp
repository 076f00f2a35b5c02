// MainWindow: creation of the window and its controls, their layout and the event bindings.
#include "ui/main_window.h"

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
#include <QVBoxLayout>
#include <QWindow>

#include "core/units.h"
#include "core/window_texts.h"
#include "ui/accessibility.h"
#include "ui/banner_timers.h"
#include "ui/boxes.h"
#include "ui/canvas.h"
#include "ui/caret_rest.h"
#include "ui/core_text.h"
#include "ui/field_guards.h"
#include "ui/focus_first.h"
#include "ui/frame_style.h"
#include "ui/pictures.h"
#include "ui/window_fonts.h"
#include "ui/window_frame.h"

namespace tarvenic {

namespace {

// Geometry of the layout at 96 dots per inch; Qt's high-DPI scaling maps it to denser screens.
constexpr QPoint kWindowPosition(94, 120);   // outer top-left corner
constexpr QSize kWindowOuterSize(664, 438);  // frame and title bar included
constexpr QSize kCanvasSize(645, 406);       // right edge of Label11, bottom edge of Image1
constexpr int kWrappedLabelWidth = 157;      // the advertisement (Label11) wraps at this width

// The caption names the sponsor's edition of the calculator, as it was published; the program's
// own name is the application title, which the task bar and the error boxes show instead.
const QString kCaption = FromCoreText(texts::kWindowCaption);

}  // namespace

// A label sizes itself to its text; an empty text is measured as one blank.
void MainWindow::FitToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    if (label->wordWrap()) {
        const QRect lines =
            metrics.boundingRect(QRect(0, 0, kWrappedLabelWidth, 100000), Qt::TextWordWrap, text);
        label->resize(lines.size());
    } else {
        label->resize(metrics.size(Qt::TextSingleLine, text));
    }
}

namespace {

QLabel* AddText(QWidget* canvas, const char* name, QPoint at, const QFont& font, const QString& text) {
    auto* label = new QLabel(text, canvas);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAutoFillBackground(true);  // labels paint their rectangle before their text
    label->move(at);
    return label;
}

// A picture is named, for screen readers, by what it shows; a banner by the words it prints. Its
// pixels come with ShowPicturesForScreenAndPalette.
QLabel* AddPicture(QWidget* canvas, const char* name, QPoint at, bool visible,
                   const QString& accessibleName) {
    auto* label = new QLabel(canvas);
    label->setAccessibleName(accessibleName);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->setVisible(visible);
    return label;
}

// A unit list whose drop-down list is made when it first opens rather than with the window: most
// sessions never open one, and making the four at start-up was a twentieth of the start-up's work.
// The drop-down list is exactly as wide as the box and clips the item texts, so the blanks keep the
// exponent codes out of sight.
class UnitComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!dropDownShaped_) {
            setItemDelegate(new QStyledItemDelegate(this));
            view()->setTextElideMode(Qt::ElideNone);
            view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view()->window()->setMaximumWidth(width());
            dropDownShaped_ = true;
        }
        QComboBox::showPopup();
    }

private:
    bool dropDownShaped_ = false;
};

QComboBox* AddUnitList(QWidget* canvas, const char* name, QPoint at, Quantity quantity,
                       const QString& accessibleName) {
    auto* list = new UnitComboBox(canvas);
    list->setObjectName(QLatin1String(name));
    for (const UnitItem& item : kUnitLists[quantity].items) {
        list->addItem(QString::fromStdString(UnitItemText(item)));
    }
    list->setCurrentIndex(-1);  // the first show selects the default unit
    list->setGeometry(QRect(at, QSize(145, 21)));
    list->setMaxVisibleItems(8);
    list->setAccessibleName(accessibleName);
    return list;
}

QLineEdit* AddField(QWidget* canvas, const char* name, QPoint at) {
    auto* field = new QLineEdit(QStringLiteral("0"), canvas);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(QRect(at, QSize(121, 21)));
    return field;
}

QPushButton* AddButton(QWidget* canvas, const char* name, QRect geometry, const QString& text,
                       const QString& accessibleDescription) {
    auto* button = new QPushButton(text, canvas);
    button->setAccessibleDescription(accessibleDescription);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(true);  // Enter on the focused button presses it; nothing else is default
    return button;
}

}  // namespace

MainWindow::MainWindow(const QString& applicationTitle, QWidget* parent)
    : QWidget(parent), applicationTitle_(applicationTitle) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIconText(applicationTitle);
    setAccessibleName(kCaption);
    setAccessibleDescription(FromCoreText(texts::kWindowDescription));
    setFont(WindowFont());

    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setMinimumSize(kCanvasSize);  // grows with the formula line: FitCanvasToControls
    CreateTextsAndPictures(canvas);
    CreateRowsAndButtons(canvas);
    GuardAndDescribeRows();
    FitCanvasToControls(canvas);
    PlaceInScrollArea(canvas);
    new BannerTimers([this](BannerTimer timer) { BannerTimerTicked(timer); }, this);

    // The outer frame is fitted to 664 x 438 once the window manager has framed the window.
    move(kWindowPosition);
    resize(kWindowOuterSize.shrunkBy(QMargins(1, 20, 1, 5)));

    QLineEdit* first = rows_[Quantity::R].field;
    first->setFocus();
    first->selectAll();
    new CaretRest(this);
}

// Created in drawing order: each text and picture over the ones before it.
void MainWindow::CreateTextsAndPictures(QWidget* canvas) {
    AddText(canvas, "Label8", {4, 3}, CaptionFont(), FromCoreText(texts::kHeading));
    QLabel* logo = AddPicture(canvas, "Image2", {427, 52}, true, FromCoreText(texts::kLogoDescription));
    AddText(canvas, "Label12", {483, 28}, SansBold(13), FromCoreText(texts::kPublisher));
    rows_[Quantity::R].caption =
        AddText(canvas, "Label1", {4, 43}, CaptionFont(), FromCoreText(texts::kRowCaptions[Quantity::R]));
    rows_[Quantity::E].caption =
        AddText(canvas, "Label2", {4, 75}, CaptionFont(), FromCoreText(texts::kRowCaptions[Quantity::E]));
    rows_[Quantity::I].caption =
        AddText(canvas, "Label3", {4, 107}, CaptionFont(), FromCoreText(texts::kRowCaptions[Quantity::I]));
    rows_[Quantity::W].caption =
        AddText(canvas, "Label4", {4, 139}, CaptionFont(), FromCoreText(texts::kRowCaptions[Quantity::W]));
    // A banner is named, for screen readers, by the words it prints; it shows as the session's
    // banners start.
    const auto addBanner = [&](const char* name, QPoint at, Banner banner) {
        QLabel* label = AddPicture(canvas, name, at, session_.Banners().Shows(banner),
                                   FromCoreText(PictureOf(banner).description));
        banners_[static_cast<std::size_t>(banner)] = label;
        return label;
    };
    addBanner("Image4", {5, 234}, Banner::UpperSecond);
    AddText(canvas, "Label9", {220, 303}, SansBold(12), FromCoreText(texts::kContact));
    AddText(canvas, "Label7", {4, 303}, SansBold(12), FromCoreText(texts::kCopyright));
    AddText(canvas, "Label10", {4, 325}, SansBold(12), FromCoreText(texts::kVisit));
    addBanner("Image3", {5, 234}, Banner::UpperFirst);
    addBanner("Image1", {5, 346}, Banner::LowerFirst);
    addBanner("Image6", {5, 346}, Banner::LowerSecond);
    QLabel* advertisement =
        AddText(canvas, "Label11", {488, 124}, SansBold(12), FromCoreText(texts::kAdvertisement));
    advertisement->setWordWrap(true);
    formulaLine_ = AddText(canvas, "lblFormulas", {8, 203}, FormulaFont(), QString());
    // No name of its own: the line reads its text, which names itself ("Fórmulas utilizadas: ...").
    formulaLine_->setAccessibleDescription(FromCoreText(texts::kFormulaLineDescription));
    resultNotice_ = CreateResultNotice(canvas);
    pictures_ = {{logo, QString()}};  // the logo for the palette
    for (const Banner banner :
         {Banner::UpperSecond, Banner::UpperFirst, Banner::LowerFirst, Banner::LowerSecond}) {
        pictures_.push_back({static_cast<QLabel*>(banners_[static_cast<std::size_t>(banner)]),
                             FromCoreText(PictureOf(banner).picture)});
    }
    ShowPicturesForScreenAndPalette();

    for (QLabel* label : canvas->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->pixmap().isNull()) FitToText(label);
    }
}

// The rows' fields and unit lists and the two buttons, above every text and picture, and their
// event bindings.
void MainWindow::CreateRowsAndButtons(QWidget* canvas) {
    struct Place {
        const char* list;
        const char* field;
        int y;
    };
    const ByQuantity<Place> places{{{
        {"ComboBox1", "Edit1", 40},
        {"ComboBox2", "Edit2", 72},
        {"ComboBox3", "Edit3", 104},
        {"ComboBox4", "Edit4", 136},
    }}};
    // The lists, Calcular, the fields, Borrar: the order of creation is the focus chain that the tab
    // cycle below rearranges.
    for (const Quantity quantity : kQuantities) {
        const Place& place = places[quantity];
        rows_[quantity].unitList = AddUnitList(canvas, place.list, {248, place.y}, quantity,
                                               FromCoreText(texts::kUnitListNames[quantity]));
    }
    rows_[Quantity::R].unitList->setFont(WindowFont());  // the list holds the window's font itself
    auto* calculate = AddButton(canvas, "cmdCalcular", {116, 171, 75, 25}, FromCoreText(texts::kCalculate),
                                FromCoreText(texts::kCalculateDescription));
    for (const Quantity quantity : kQuantities) {
        const Place& place = places[quantity];
        rows_[quantity].field = AddField(canvas, place.field, {120, place.y});
        rows_[quantity].field->installEventFilter(this);  // for leaving the field, see eventFilter
    }
    auto* clear = AddButton(canvas, "cmdBorrar", {212, 171, 85, 25}, FromCoreText(texts::kClear),
                            FromCoreText(texts::kClearDescription));

    // Tab cycle: Edit1, ComboBox1, Edit2, ..., ComboBox4, cmdCalcular, cmdBorrar, back to Edit1.
    QWidget* previous = nullptr;
    for (const Row& row : rows_) {
        for (QWidget* next : {static_cast<QWidget*>(row.field), static_cast<QWidget*>(row.unitList)}) {
            if (previous) setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, calculate);
    setTabOrder(calculate, clear);

    for (const Quantity quantity : kQuantities) {
        connect(rows_[quantity].unitList, &QComboBox::activated, this,
                [this, quantity] { UnitChosen(quantity); });
    }
    // A click has moved the focus to the button already; a press from assistive technology has not.
    connect(calculate, &QPushButton::clicked, this, [this, calculate] {
        if (TakeFocusForPress(calculate)) CalculateClicked();
    });
    connect(clear, &QPushButton::clicked, this, [this, clear] {
        if (TakeFocusForPress(clear)) ClearClicked();
    });
}

// What screen readers read of each row, and the input rules of its field and unit list.
void MainWindow::GuardAndDescribeRows() {
    for (const Quantity quantity : kQuantities) {
        const Row& row = rows_[quantity];
        DescribeRow(quantity, row.caption, row.field, row.unitList);
        GuardRowInput(row.field, row.unitList, [this] { return session_.Separator().Character(); });
        KeepFrameVisible(row.field);
        KeepFrameVisible(row.unitList);
    }
}

// The controls live on a fixed canvas inside a scroll area: they never move with the window, and
// scroll bars appear when the window is smaller than their extent.
void MainWindow::PlaceInScrollArea(QWidget* canvas) {
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
    scrollArea->setWidget(canvas);
    KeepArrowsInRows(scrollArea);

    // A control that takes the focus while outside the visible part scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [scrollArea, canvas](QWidget*, QWidget* now) {
        if (now && canvas->isAncestorOf(now)) scrollArea->ensureWidgetVisible(now, 0, 0);
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && !frameFitted_ && watched == windowHandle()) {
        FitFrameToOuterSize();
    }
    // A field is left when the focus moves to another control of this window, not when another
    // window or a drop-down list takes the activation.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const Quantity quantity : kQuantities) {
                if (watched == rows_[quantity].field) FieldLeft(quantity);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        windowHandle()->installEventFilter(this);  // for the first Expose, see eventFilter
        // The window's own screen is known now; before, the pictures were for the primary one.
        ShowPicturesForScreenAndPalette();
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { ShowPicturesForScreenAndPalette(); });
        FirstShown();
    }
    QWidget::showEvent(event);
}

// A new palette (the desktop's theme changed), or a screen of another pixel ratio: the pictures
// follow. (Qt 6.4 tells a window of a new screen by screenChanged, later versions of a new ratio on
// the same screen by DevicePixelRatioChange.)
bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            if (!pictures_.empty()) ShowPicturesForScreenAndPalette();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void MainWindow::ShowPicturesForScreenAndPalette() {
    const qreal ratio = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    const QString logo = LogoFor(palette());
    if (ratio == picturesRatio_ && logo == logoSource_) return;
    const bool ratioChanged = ratio != picturesRatio_;
    for (const Picture& picture : pictures_) {
        if (!ratioChanged && !picture.source.isEmpty()) continue;  // a new palette changes the logo only
        picture.label->setPixmap(LoadPicture(picture.source.isEmpty() ? logo : picture.source, ratio));
        picture.label->resize(picture.label->pixmap().deviceIndependentSize().toSize());
    }
    picturesRatio_ = ratio;
    logoSource_ = logo;
}

// The outer size includes the frame, which the window manager adds: resize the client area once
// the frame's margins are known. A frame drawn inside the window never takes room from the content.
void MainWindow::FitFrameToOuterSize() {
    const QWindow* window = windowHandle();
    if (!window) return;
    const QMargins margins = window->frameMargins();
    if (margins.isNull()) return;
    frameFitted_ = true;
    resize(ClientSizeForOuterSize(kWindowOuterSize, margins, FrameDrawnInsideWindow(), kCanvasSize));
}

}  // namespace tarvenic
