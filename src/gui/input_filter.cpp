#include "gui/input_filter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include "gui/form_window.h"
#include "gui/grid_view.h"
#include "gui/key_translation.h"
#include "gui/qt_frontend.h"

namespace gui {

namespace {

bool isInput(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// A scroll bar of a list or grid scrolls as Qt does it: the model does not see it.
bool onScrollBar(QWidget* target, QWidget* controlWidget) {
    for (QWidget* w = target; w && w != controlWidget; w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w)) return true;
    return false;
}

// Gives the focus to a control the way a click does in the model.
void focusByClick(ui::Control& c) {
    if (c.tabStop() && c.canFocus() && !c.hasFocus()) c.form().setFocusTo(&c);
}

}  // namespace

bool InputFilter::eventFilter(QObject* watched, QEvent* e) {
    if (!isInput(e->type()) || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    auto* win = dynamic_cast<FormWindow*>(target->window());
    if (!win || !win->isVisible()) return false;

    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Keys of a form are the form's: no Qt shortcut (button mnemonics) takes them.
        e->accept();
        return true;
    case QEvent::KeyPress:
        if (auto k = keyStrokeFor(static_cast<QKeyEvent&>(*e))) frontend_.postKey(*k);
        return true;
    case QEvent::KeyRelease:
        return true;  // the model makes its own KeyUp
    case QEvent::InputMethod: {
        for (const auto& k : keyStrokesForText(static_cast<QInputMethodEvent&>(*e).commitString()))
            frontend_.postKey(k);
        return true;
    }
    default:
        return mouse(*win, target, static_cast<QMouseEvent&>(*e));
    }
}

bool InputFilter::mouse(FormWindow& win, QWidget* target, QMouseEvent& e) {
    QWidget* cw = nullptr;
    ui::Control* c = win.controlAt(target, &cw);
    if (!c) return false;  // the form's background
    if (onScrollBar(target, cw)) return false;
    if (e.button() != Qt::LeftButton) return true;

    if (e.type() == QEvent::MouseButtonDblClick) {
        frontend_.postClick(*c, true);
        return true;
    }
    if (e.type() == QEvent::MouseButtonRelease) {
        // Labels, buttons, text boxes and pictures click when the button comes up over them.
        const bool over = cw->rect().contains(cw->mapFromGlobal(e.globalPosition().toPoint()));
        if (pressed_ == cw && over) frontend_.postClick(*c, false);
        pressed_ = nullptr;
        return true;
    }

    // Button down. A list selects the item and a grid moves its cursor at once.
    pressed_ = nullptr;
    if (c->kind() == ui::Kind::ListBox) {
        auto* list = static_cast<QListWidget*>(cw);
        const QPoint at = list->viewport()->mapFromGlobal(e.globalPosition().toPoint());
        const int row = target == list->viewport() ? list->indexAt(at).row() : -1;
        frontend_.postToControl(*c, [row](ui::Control& ctl) {
            if (!ctl.visible() || !ctl.enabled()) return;
            focusByClick(ctl);
            if (row >= 0) static_cast<ui::ListBox&>(ctl).setListIndex(row);
        });
    } else if (c->kind() == ui::Kind::Grid) {
        auto* table = static_cast<QTableWidget*>(cw);
        const QPoint at = table->viewport()->mapFromGlobal(e.globalPosition().toPoint());
        const auto [row, col] = target == table->viewport() ? gridCellAt(*table, at) : std::pair{-1, -1};
        frontend_.postToControl(*c, [row, col](ui::Control& ctl) {
            if (!ctl.visible() || !ctl.enabled()) return;
            focusByClick(ctl);
            if (row >= 1 && col >= 1) static_cast<ui::Grid&>(ctl).moveTo(col, row);
        });
        frontend_.postClick(*c, false);
    } else {
        pressed_ = cw;
    }
    return true;
}

}  // namespace gui
