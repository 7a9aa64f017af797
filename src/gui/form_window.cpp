/*
 * Builds one top-level window per form, with a child widget for each control stacked by layer, and
 * keeps maps from control to widget and back for syncing and for routing input. The constructor
 * calls rebuild, and rebuild must run again whenever the form's controls change, before any sync.
 * syncWindow sets the caption, background picture, size and position, and syncControl lays each
 * control out, shifted by origin_ when a maximised form centres its designed area. The static
 * stageOrigin_, shared by all windows, holds the last maximised form's origin, so forms with a
 * given position are placed relative to it.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "gui/control_widgets.h"
#include "gui/pictures.h"
#include "gui/units.h"

namespace gui {

namespace {

// Stacking: frames at the bottom, then pictures, then labels, then the controls that take
// input, each in the order the form created them.
// Frames at the back, then pictures, labels and the other controls; the same order again above
// them for the controls laid on top.
int layer(const ui::Control& c) {
    // Example: a label with onTop gets layer 6, above every control without onTop, which get
    // layers 0 to 3.
    const int above = c.onTop ? 4 : 0;
    switch (c.kind()) {
    case ui::Kind::Frame: return above + 0;
    case ui::Kind::Picture: return above + 1;
    case ui::Kind::Label: return above + 2;
    default: return above + 3;
    }
}

}  // namespace

QPoint FormWindow::stageOrigin_;

FormWindow::FormWindow(ui::Form& form) : QWidget(nullptr, Qt::Window), form_(&form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    rebuild(form);
}

bool FormWindow::builtFor(const ui::Form& form) const {
    const auto& cs = form.controls();
    if (cs.size() != built_.size()) return false;
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i].get() != built_[i]) return false;
    return true;
}

void FormWindow::rebuild(ui::Form& form) {
    // Old widgets are deleted before the maps are cleared; controls without a widget (timers) are
    // missing from both maps.
    for (auto& [c, w] : widgets_) delete w;
    widgets_.clear();
    controls_.clear();
    built_.clear();
    form_ = &form;
    std::vector<ui::Control*> order;
    for (const auto& c : form.controls()) {
        // built_ keeps the form's order for builtFor, while order is sorted for creation, because
        // Qt stacks later children above earlier ones.
        built_.push_back(c.get());
        order.push_back(c.get());
    }
    // stable_sort keeps the form's order within each layer.
    std::stable_sort(order.begin(), order.end(),
                     [](ui::Control* a, ui::Control* b) { return layer(*a) < layer(*b); });
    for (ui::Control* c : order) {
        QWidget* w = createControlWidget(*c, this);
        if (!w) continue;
        widgets_[c] = w;
        controls_[w] = c;
    }
    pictureFile_.clear();
    picture_ = QPixmap();
    // placed_ is reset, so a rebuilt window is centred again if the form gives no position.
    placed_ = false;
}

void FormWindow::syncWindow() {
    const ui::Form& f = *form_;
    const QString title = qs(f.caption());
    if (windowTitle() != title) setWindowTitle(title);
    if (f.picture() != pictureFile_) {
        pictureFile_ = f.picture();
        picture_ = loadTillPicture(pictureFile_);
    }
    if (f.maximized) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            if (geometry() != s->geometry()) setGeometry(s->geometry());
        // Example: a 1920 px wide window and an 800 px form give an x origin of 560; a form wider
        // than the window gets 0.
        const QPoint origin(std::max(0, (width() - px(f.width())) / 2), std::max(0, (height() - px(f.height())) / 2));
        stageOrigin_ = origin;
        if (origin != origin_) {
            origin_ = origin;
            // Every control is moved again only when the origin changed; applyControl sets each
            // geometry afresh before the shift.
            for (const auto& c : form_->controls()) syncControl(*c);
        }
    } else {
        const QSize size(std::max(1, px(f.width())), std::max(1, px(f.height())));
        // A fixed border fixes the size so the user cannot resize the window; otherwise the window
        // is resized only when its size differs.
        if (f.fixedBorder) setFixedSize(size);
        else if (this->size() != size) resize(size);
        // A given left or top places the form relative to the last maximised stage, on every sync.
        if (f.left() != 0 || f.top() != 0) {
            move(stageOrigin_ + QPoint(px(f.left()), px(f.top())));
            placed_ = true;
        } else if (!placed_) {
            // No position given: centred on the screen, the first time it shows.
            if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
            placed_ = true;
        }
    }
    update();
}

void FormWindow::syncControl(const ui::Control& c) {
    QWidget* w = widgetFor(c);
    if (!w) return;
    applyControl(c, *w);
    // The shift is added to the position applyControl has just set, so it applies once per sync
    // and never accumulates.
    if (!origin_.isNull()) w->move(w->pos() + origin_);
}

void FormWindow::syncAll() {
    syncWindow();
    for (const auto& c : form_->controls()) syncControl(*c);
}

void FormWindow::prepareToShow() {
    const ui::Form& f = *form_;
    Qt::WindowFlags flags = Qt::Window;
    if (!f.controlBox) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (windowFlags() != flags) setWindowFlags(flags);
    setWindowModality(f.isModal() ? Qt::ApplicationModal : Qt::NonModal);
}

void FormWindow::syncFocus() {
    QWidget* want = this;
    if (const ui::Control* c = form_->focused())
        if (QWidget* w = widgetFor(*c); w && w->isVisible() && w->isEnabled()) want = w;
    // Focus falls back to the window itself when the model's control has no widget or is hidden or
    // disabled, which also takes focus away from every control.
    if (focusWidget() != want) want->setFocus(Qt::OtherFocusReason);
}

QWidget* FormWindow::widgetFor(const ui::Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

ui::Control* FormWindow::controlAt(QWidget* w, QWidget** controlWidget) const {
    // This walks up through the parents, stopping at the window, so a widget nested inside a
    // control's widget, such as a table's viewport, maps to that control.
    for (; w && w != this; w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) {
            if (controlWidget) *controlWidget = w;
            return it->second;
        }
    }
    return nullptr;
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), qcolor(form_->backColor()));
    // The picture is drawn at its own size at origin_, over a fill of the whole window, which
    // WA_OpaquePaintEvent relies on.
    if (!picture_.isNull()) p.drawPixmap(origin_, picture_);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A maximised form re-centres its designed area whenever the window size changes.
    if (form_->maximized) syncWindow();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The close is always refused here; onCloseRequest is told only when the form has a control
    // box, and otherwise the request is dropped.
    e->ignore();
    if (form_->controlBox && onCloseRequest) onCloseRequest();
}

}  // namespace gui
