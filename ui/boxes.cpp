#include "ui/boxes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace tarvenic {

namespace {

// Closes whatever holds the mouse: an open drop-down list, a pressed button's grab.
void CancelMouseModes() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

// Runs a modal box and brings back the window that was active before it.
int RunModal(QDialog& box) {
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.setWindowModality(Qt::ApplicationModal);
    const int result = box.exec();
    if (previous && previous->isVisible()) previous->activateWindow();
    return result;
}

void CentreOnScreen(QWidget& box) {
    box.adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), box.size());
    frame.moveCenter(screen->geometry().center());
    box.move(frame.topLeft());
}

}  // namespace

int ShowNotice(const QString& text) {
    QDialog box;
    box.setWindowTitle(QStringLiteral("Information"));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setFont(QApplication::font("QMessageBoxLabel"));

    auto* icon = new QLabel(&box);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setFixedSize(32, 32);

    // Word-wrapped, tabs expanded, never wider than half the screen.
    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->geometry().width() / 2 : 400;
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    label->setFixedSize(needed.size().grownBy(QMargins(0, 0, 1, 0)));
    label->setAccessibleName(text);

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    // Escape answers OK too; only the close box gives the cancel result.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &box);
    QObject::connect(escape, &QShortcut::activated, &box, &QDialog::accept);

    auto* layout = new QGridLayout(&box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(label, 0, 1);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    ok->setFocus();
    CentreOnScreen(box);
    return RunModal(box) == QDialog::Accepted ? kNoticeOk : kNoticeClosed;
}

QString ReportText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

// A plain-text label that breaks its lines between words and, inside a word longer than a line,
// anywhere: an error message can carry a long typed text with no blank in it.
class WrappedText : public QLabel {
public:
    WrappedText(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);  // what screen readers read
    }

    // Takes the size of the text laid out no wider than maxWidth.
    void FitWithin(int maxWidth) {
        Layout(maxWidth);
        const int width = std::min(maxWidth, static_cast<int>(std::ceil(document_.idealWidth())));
        Layout(width);
        setFixedSize(width, static_cast<int>(std::ceil(document_.size().height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
        document_.documentLayout()->draw(&painter, context);
    }

private:
    void Layout(int width) {
        document_.setDefaultFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document_.setDefaultTextOption(option);
        document_.setDocumentMargin(0);
        document_.setPlainText(text());
        document_.setTextWidth(width);
    }

    QTextDocument document_;
};

}  // namespace

// The error box is the program's own dialog, built as the notice is: Qt's message box keeps about
// 2 kB for good with every box it shows, and an error box can come up thousands of times in a session.
void ReportError(const QString& title, const QString& message) {
    CancelMouseModes();
    const QString text = ReportText(message);
    QDialog box;
    box.setWindowTitle(title);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setFont(QApplication::font("QMessageBoxLabel"));
    box.setAccessibleName(title);

    auto* icon = new QLabel(&box);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setFixedSize(32, 32);
    icon->setAccessibleName(QStringLiteral("Error"));

    // Word-wrapped at half the screen's width; a text that would then take more than half its
    // height is given nine tenths of its width.
    auto* label = new WrappedText(text, &box);
    label->setObjectName(QStringLiteral("text"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    label->FitWithin(available.width() / 2);
    if (label->height() > available.height() / 2) label->FitWithin(available.width() * 9 / 10);

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &box);
    QObject::connect(escape, &QShortcut::activated, &box, &QDialog::accept);

    auto* layout = new QGridLayout(&box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(label, 0, 1);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    ok->setFocus();
    CentreOnScreen(box);
    RunModal(box);
}

void ShowFatalError(const QString& kind, const QString& module, quintptr address, const QString& message) {
    const bool fullStop = !message.isEmpty() && !message.endsWith(u'.');
    const QString text =
        QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
            .arg(kind, module, QStringLiteral("%1").arg(address, 8, 16, QLatin1Char('0')).toUpper(), message,
                 fullStop ? QStringLiteral(".") : QString());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    CentreOnScreen(box);
    RunModal(box);
}

}  // namespace tarvenic
