/*
 * Shows the model's message and input boxes as modal Qt dialogs. showMessageBox builds a
 * QMessageBox from the buttons and icon the model asks for, gives each button its Portuguese
 * caption, adds a TitleStrip that paints the title inside the box, runs it with exec and maps the
 * button pressed back to a ui::Answer. showInputBox does the same with a QInputDialog and returns
 * the typed text.
 */
#include "gui/message_boxes.h"

#include <QEvent>
#include <QFontMetrics>
#include <QInputDialog>
#include <QPainter>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "gui/units.h"

namespace gui {

namespace {

// Ties a Qt standard button to the model answer it gives and the caption shown on it; '&' in a
// caption marks its mnemonic letter.
struct BoxButton {
    QMessageBox::StandardButton qt;
    ui::Answer answer;
    const char* caption;
};

std::vector<BoxButton> buttonsOf(ui::Buttons b) {
    const BoxButton ok{QMessageBox::Ok, ui::Answer::OK, "OK"};
    const BoxButton cancel{QMessageBox::Cancel, ui::Answer::Cancel, "Cancelar"};
    const BoxButton yes{QMessageBox::Yes, ui::Answer::Yes, "&Sim"};
    const BoxButton no{QMessageBox::No, ui::Answer::No, "&Não"};
    const BoxButton abort{QMessageBox::Abort, ui::Answer::Abort, "&Anular"};
    const BoxButton retry{QMessageBox::Retry, ui::Answer::Retry, "&Repetir"};
    const BoxButton ignore{QMessageBox::Ignore, ui::Answer::Ignore, "&Ignorar"};
    // The order in each list is the order in which buttons are added and the order DefaultButton
    // counts in: YesNoCancel with the second as default selects No.
    switch (b) {
    case ui::Buttons::OK: return {ok};
    case ui::Buttons::OKCancel: return {ok, cancel};
    case ui::Buttons::AbortRetryIgnore: return {abort, retry, ignore};
    case ui::Buttons::YesNoCancel: return {yes, no, cancel};
    case ui::Buttons::YesNo: return {yes, no};
    case ui::Buttons::RetryCancel: return {retry, cancel};
    }
    // A Buttons value the switch does not name gets a single OK.
    return {ok};
}

QMessageBox::Icon qtIcon(ui::Icon i) {
    switch (i) {
    case ui::Icon::Critical: return QMessageBox::Critical;
    case ui::Icon::Question: return QMessageBox::Question;
    case ui::Icon::Exclamation: return QMessageBox::Warning;
    case ui::Icon::Information: return QMessageBox::Information;
    case ui::Icon::None: break;
    }
    // Icon::None, and any value the switch does not name, shows no icon.
    return QMessageBox::NoIcon;
}

// The title of a box drawn inside it, above its text: a till's screen may have no window
// manager to draw title bars, and the till's boxes say much in their titles ("ATENÇÃO").
class TitleStrip : public QObject {
public:
    // The box is the strip's QObject parent, so the strip is destroyed with the box.
    TitleStrip(QDialog& box, const QString& title) : QObject(&box), title_(title) {
        // An empty title adds no strip: no margin, no font, no filter.
        if (title_.isEmpty()) return;
        QFont f = box.font();
        f.setBold(true);
        font_ = f;
        // The strip is the bold font's line height plus 8 pixels; the top contents margin grows by
        // the same amount, so the box's own text and buttons start below it.
        height_ = QFontMetrics(f).height() + 8;
        const QMargins m = box.contentsMargins();
        box.setContentsMargins(m.left(), m.top() + height_, m.right(), m.bottom());
        box.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Paint events only. Returning false lets the box's own paint event run after the strip is
        // drawn.
        if (e->type() != QEvent::Paint) return false;
        auto* w = static_cast<QWidget*>(watched);
        QPainter p(w);
        const QRect strip(0, 0, w->width(), height_);
        p.fillRect(strip, w->palette().color(QPalette::Highlight));
        p.setPen(w->palette().color(QPalette::HighlightedText));
        p.setFont(font_);
        // The title is inset 8 pixels on each side and centred vertically in the strip.
        p.drawText(strip.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
        return false;
    }
    int height() const { return height_; }

private:
    QString title_;
    QFont font_;
    int height_ = 0;
};

}  // namespace

ui::Answer showMessageBox(QWidget* parent, const std::string& text, const std::string& title, ui::Buttons b,
                          ui::Icon i, ui::DefaultButton d) {
    // Plain text, so the message is shown exactly as the till wrote it and never taken as rich
    // text.
    QMessageBox box(qtIcon(i), qs(title), qs(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    new TitleStrip(box, qs(title));
    const auto buttons = buttonsOf(b);
    // Each standard button added is given the till's caption in place of Qt's own text.
    for (const auto& bb : buttons) box.addButton(bb.qt)->setText(QString::fromUtf8(bb.caption));
    const auto first = static_cast<size_t>(d);
    // DefaultButton is taken as an index into the list; an index past its end falls back to the
    // first button, so OK with the second as default still defaults to OK.
    box.setDefaultButton((first < buttons.size() ? buttons[first] : buttons.front()).qt);
    box.exec();
    // clickedButton is matched against box.button for each standard button, pointer to pointer.
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& bb : buttons)
        if (clicked && clicked == box.button(bb.qt)) return bb.answer;
    // Closed without a choice (the program is shutting down): the box's cancel, else its default.
    for (const auto& bb : buttons)
        if (bb.answer == ui::Answer::Cancel) return bb.answer;
    // A box with no Cancel button, such as YesNo, takes the answer ui::defaultAnswer gives for its
    // buttons and default.
    return ui::defaultAnswer(b, d);
}

std::string showInputBox(QWidget* parent, const std::string& prompt, const std::string& title,
                         const std::string& def) {
    QInputDialog dlg(parent);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(qs(title));
    new TitleStrip(dlg, qs(title));
    dlg.setLabelText(qs(prompt));
    dlg.setTextValue(qs(def));
    dlg.setOkButtonText("OK");
    dlg.setCancelButtonText("Cancelar");
    // Cancel or close gives an empty string, the same as an accepted empty text.
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.textValue().toStdString();
}

}  // namespace gui
