#pragma once
// The window of one form: caption, background, one child widget per control.
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/form.h"

namespace gui {

class FormWindow : public QWidget {
public:
    explicit FormWindow(ui::Form& form);

    ui::Form& form() const { return *form_; }
    // Whether the widgets were built for exactly these controls (a form object seen before).
    bool builtFor(const ui::Form& form) const;
    // Drops the widgets and makes new ones for the form's controls.
    void rebuild(ui::Form& form);

    void syncWindow();
    void syncControl(const ui::Control& c);
    void syncAll();
    // Window flags and modality for showing; call while hidden.
    void prepareToShow();
    // Gives the Qt focus to the model's focused control (or the window itself).
    void syncFocus();

    QWidget* widgetFor(const ui::Control& c) const;
    // The control whose widget is `w` or holds it; nullptr for none. `controlWidget` receives
    // that control's widget.
    ui::Control* controlAt(QWidget* w, QWidget** controlWidget = nullptr) const;

    // Closing from the title bar only asks: the form decides.
    std::function<void()> onCloseRequest;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ui::Form* form_;
    std::vector<const ui::Control*> built_;
    std::unordered_map<const ui::Control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, ui::Control*> controls_;
    std::string pictureFile_;
    QPixmap picture_;
    bool placed_ = false;
    // Where the form's own area starts in the window: a maximised form covers the screen with
    // its designed area centred (the form's colour around it).
    QPoint origin_;
    // The origin of the maximised form shown last: forms placed at a given position lie on it.
    static QPoint stageOrigin_;
};

}  // namespace gui
