#include "gui/message_boxes.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "gui/units.h"

namespace gui {

namespace {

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
    switch (b) {
    case ui::Buttons::OK: return {ok};
    case ui::Buttons::OKCancel: return {ok, cancel};
    case ui::Buttons::AbortRetryIgnore: return {abort, retry, ignore};
    case ui::Buttons::YesNoCancel: return {yes, no, cancel};
    case ui::Buttons::YesNo: return {yes, no};
    case ui::Buttons::RetryCancel: return {retry, cancel};
    }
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
    return QMessageBox::NoIcon;
}

}  // namespace

ui::Answer showMessageBox(QWidget* parent, const std::string& text, const std::string& title, ui::Buttons b,
                          ui::Icon i, ui::DefaultButton d) {
    QMessageBox box(qtIcon(i), qs(title), qs(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    const auto buttons = buttonsOf(b);
    for (const auto& bb : buttons) box.addButton(bb.qt)->setText(QString::fromUtf8(bb.caption));
    const auto first = static_cast<size_t>(d);
    box.setDefaultButton((first < buttons.size() ? buttons[first] : buttons.front()).qt);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& bb : buttons)
        if (clicked && clicked == box.button(bb.qt)) return bb.answer;
    // Closed without a choice (the program is shutting down): the box's cancel, else its default.
    for (const auto& bb : buttons)
        if (bb.answer == ui::Answer::Cancel) return bb.answer;
    return ui::defaultAnswer(b, d);
}

std::string showInputBox(QWidget* parent, const std::string& prompt, const std::string& title,
                         const std::string& def) {
    QInputDialog dlg(parent);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(qs(title));
    dlg.setLabelText(qs(prompt));
    dlg.setTextValue(qs(def));
    dlg.setOkButtonText("OK");
    dlg.setCancelButtonText("Cancelar");
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.textValue().toStdString();
}

}  // namespace gui
