#pragma once
// Watches every input event of the application and takes those aimed at a form window:
// keys become model keystrokes, clicks become model clicks. Qt widgets of a form never act
// on input themselves. Dialogs (message and input boxes) are left to Qt.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace gui {

class QtFrontend;
class FormWindow;

class InputFilter : public QObject {
public:
    explicit InputFilter(QtFrontend& frontend) : frontend_(frontend) {}
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool mouse(FormWindow& win, QWidget* target, QMouseEvent& e);
    QtFrontend& frontend_;
    QPointer<QWidget> pressed_;  // control widget the left button went down on
};

}  // namespace gui
