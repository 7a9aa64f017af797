/*
 * Creates a Qt widget for each kind of form control and later copies the control's current state
 * onto it. createControlWidget picks the widget class and switches off Qt's own focus, context
 * menus and drag, so input reaches only the form model. applyControl then sets geometry, font,
 * colours, enabled state and the kind-specific contents, and sets visibility last. Most steps
 * compare with what the widget already shows before setting anything. Loaded pictures and the
 * list's applied top index are cached in dynamic properties on the widget, so repeated calls after
 * model changes redo little.
 */
#include "gui/control_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QPixmap>
#include <QVariant>

#include "gui/fonts.h"
#include "gui/grid_view.h"
#include "gui/pictures.h"
#include "gui/units.h"

namespace gui {

namespace {

// Dynamic properties remembering what was last shown, so unchanged things are not redone.
constexpr const char* kPictureFile = "vareloPictureFile";
constexpr const char* kTopIndex = "vareloTopIndex";
// These hold the loaded pixmap and the box it was last drawn for; only applyPicture reads them.
constexpr const char* kPicture = "vareloPicture";
constexpr const char* kPictureSize = "vareloPictureSize";

// Left falls through to the shared return below.
Qt::Alignment horizontal(ui::Align a) {
    switch (a) {
    case ui::Align::Center: return Qt::AlignHCenter;
    case ui::Align::Right: return Qt::AlignRight;
    case ui::Align::Left: break;
    }
    return Qt::AlignLeft;
}

void applyColors(QWidget& w, ui::Color back, ui::Color fore) {
    QPalette p = w.palette();
    const QColor bg = qcolor(back), fg = qcolor(fore);
    // The background roles are set for every colour group, disabled included, so a disabled
    // control keeps its back colour.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, bg);
    // Disabled controls keep their background but grey their text, as the till's screens did.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(group, role, fg);
    // A list keeps its selection marked when it has not the focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    // A text box shows its selected text in its colours swapped: visible on any background.
    if (qobject_cast<QLineEdit*>(&w))
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Highlight, fg);
            p.setColor(group, QPalette::HighlightedText, bg);
        }
    // The palette is set only when it changed, so a repeated sync leaves the widget's palette
    // untouched.
    if (p != w.palette()) w.setPalette(p);
    // This fills the background from the palette, so the back colour also shows on labels, which
    // Qt leaves unfilled by default.
    w.setAutoFillBackground(true);
}

void applyLabel(const ui::Label& l, QLabel& w) {
    const QString t = qs(l.text());
    if (w.text() != t) w.setText(t);
    w.setAlignment(horizontal(l.alignment()) | Qt::AlignTop);
    // A label of fixed size wraps its text inside its box; an auto-sized label stays on one line
    // and takes the size its text needs.
    w.setWordWrap(!l.autoSize);
    // This runs after applyControl's setGeometry, so the size hint replaces the model's width and
    // height.
    if (l.autoSize) w.resize(w.sizeHint());
}

void applyTextBox(const ui::TextBox& tb, QLineEdit& w) {
    const QString t = qs(tb.displayText());
    if (w.text() != t) w.setText(t);
    w.setReadOnly(tb.locked);
    w.setAlignment(horizontal(tb.alignment()) | Qt::AlignVCenter);
    // The caret and the selection count characters; the line edit counts UTF-16 units.
    const QString shown = w.text();
    // Example: with "a😀b" shown, units(2) counts 1 for 'a' and 2 for the surrogate pair, giving 3;
    // the bound on shown.size() stops the count at the end of the text.
    auto units = [&shown](int chars) {
        int u = 0;
        for (int c = 0; c < chars && u < shown.size(); ++c) u += shown.at(u).isHighSurrogate() ? 2 : 1;
        return u;
    };
    // The end is converted from its own character count rather than from start plus length in
    // units, so surrogates inside the selection are counted correctly.
    const int start = units(tb.selStart()), end = units(tb.selStart() + tb.selLength());
    if (end > start) {
        // Shown selected, so the cashier sees that typing replaces it.
        if (w.selectionStart() != start || w.selectionLength() != end - start) w.setSelection(start, end - start);
    } else {
        if (w.hasSelectedText()) w.deselect();
        // With no selection, the caret goes to selStart.
        if (w.cursorPosition() != start) w.setCursorPosition(start);
    }
}

void applyList(const ui::ListBox& lb, QListWidget& w) {
    const auto& items = lb.items();
    // The list is rebuilt only when the count or any text differs, so an unchanged list keeps its
    // scroll position and items.
    bool same = w.count() == static_cast<int>(items.size());
    for (int i = 0; same && i < w.count(); ++i) same = w.item(i)->text() == qs(items[i]);
    if (!same) {
        w.clear();
        for (const auto& it : items) w.addItem(qs(it));
    }
    const int idx = lb.listIndex();
    if (idx >= 0) {
        // A row index of 0 or more makes that row current and the only selected one.
        if (w.currentRow() != idx || !w.item(idx)->isSelected()) w.setCurrentRow(idx, QItemSelectionModel::ClearAndSelect);
    } else if (w.currentRow() != -1 || !w.selectedItems().isEmpty()) {
        // A negative index clears both the selection and the current row.
        w.clearSelection();
        w.setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    // The first item shown, when the screen set it; then the selection kept in view.
    const QVariant lastTop = w.property(kTopIndex);
    // topIndex is applied only when it differs from the last value applied, so scrolling done
    // since then is not undone on each sync; out-of-range values are ignored.
    if (lb.topIndex >= 0 && lb.topIndex < w.count() && (!lastTop.isValid() || lastTop.toInt() != lb.topIndex)) {
        w.scrollToItem(w.item(lb.topIndex), QAbstractItemView::PositionAtTop);
        w.setProperty(kTopIndex, lb.topIndex);
    }
    // This runs on every sync after topIndex, so the selected row is brought back into view even
    // if topIndex scrolled it out.
    if (idx >= 0) w.scrollToItem(w.item(idx));
}

// A stretched picture fills its box as far as its aspect allows, centred; enlarged it keeps
// sharp pixels (a small logo would blur), reduced it is smoothed.
QPixmap fitted(const QPixmap& pm, const QSize& box) {
    // A null pixmap or an empty box returns the pixmap unscaled.
    if (pm.isNull() || box.isEmpty()) return pm;
    const QSize size = pm.size().scaled(box, Qt::KeepAspectRatio);
    // Example: a 50x20 logo in a 200x200 box scales to 200x80, wider than 50, so it is enlarged
    // with fast, unsmoothed scaling.
    const bool larger = size.width() >= pm.width();
    return pm.scaled(size, Qt::IgnoreAspectRatio, larger ? Qt::FastTransformation : Qt::SmoothTransformation);
}

void applyPicture(const ui::Picture& pc, QLabel& w) {
    const QString file = qs(pc.text());
    // The picture is reloaded only when the file name changes or none was recorded yet; the cached
    // box is reset so the check below redraws it.
    if (w.property(kPictureFile).toString() != file || !w.property(kPictureFile).isValid()) {
        w.setProperty(kPicture, QVariant::fromValue(loadTillPicture(pc.text())));
        w.setProperty(kPictureFile, file);
        w.setProperty(kPictureSize, QSize());
    }
    const QPixmap pm = w.property(kPicture).value<QPixmap>();
    // A picture that is not stretched compares against its own size, so it redraws only after a
    // reload.
    const QSize box = pc.stretch ? w.size() : pm.size();
    // The draw is skipped when the box is unchanged and the label already shows a pixmap exactly
    // when one is loaded.
    if (w.property(kPictureSize).toSize() == box && !pm.isNull() == !w.pixmap().isNull()) return;
    w.setProperty(kPictureSize, box);
    w.setAlignment(pc.stretch ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (pm.isNull()) w.clear();
    else w.setPixmap(pc.stretch ? fitted(pm, box) : pm);
}

}  // namespace

QWidget* createControlWidget(ui::Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    // Every kind except Timer sets w, and Timer returns early, so w is not null after the switch.
    switch (c.kind()) {
    case ui::Kind::Label: {
        auto* l = new QLabel(parent);
        // Plain text makes markup-like text from the model show literally instead of as rich text.
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case ui::Kind::TextBox: {
        auto* e = new QLineEdit(parent);
        // Text boxes get no context menu, drag or drop, so their text changes only through the
        // model.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setDragEnabled(false);
        e->setAcceptDrops(false);
        w = e;
        break;
    }
    case ui::Kind::ListBox: {
        auto* l = new QListWidget(parent);
        // Whole lines: what lies past the right edge (the item list's hidden columns) is cut,
        // never shortened with "…" nor scrolled to.
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setTextElideMode(Qt::ElideNone);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Uniform sizes let Qt size all rows from one item.
        l->setUniformItemSizes(true);
        w = l;
        break;
    }
    case ui::Kind::Grid: w = createGridView(parent); break;
    case ui::Kind::Picture: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case ui::Kind::Frame: w = new QGroupBox(parent); break;
    case ui::Kind::Button: {
        auto* b = new QPushButton(parent);
        // With autoDefault off, only the button the model marks isDefault is made the default,
        // further down in applyControl.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case ui::Kind::Timer: return nullptr;
    }
    // The model decides where the focus is; Qt never moves it by itself.
    w->setFocusPolicy(Qt::NoFocus);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setObjectName(QString::fromStdString(c.id()));
    return w;
}

void applyControl(const ui::Control& c, QWidget& w) {
    // Negative model sizes are clamped to 0 pixels.
    w.setGeometry(px(c.left()), px(c.top()), std::max(0, px(c.width())), std::max(0, px(c.height())));
    const QFont f = tillFont(c.fontName(), c.fontSize(), c.fontBold());
    if (w.font() != f) w.setFont(f);
    // Pictures get no palette or auto-fill, so no back colour is painted behind them.
    if (c.kind() != ui::Kind::Picture) applyColors(w, c.backColor(), c.foreColor());
    w.setEnabled(c.enabled());
    switch (c.kind()) {
    // These static casts rely on the widget having been created by createControlWidget for the
    // same kind.
    case ui::Kind::Label: applyLabel(static_cast<const ui::Label&>(c), static_cast<QLabel&>(w)); break;
    case ui::Kind::TextBox: applyTextBox(static_cast<const ui::TextBox&>(c), static_cast<QLineEdit&>(w)); break;
    case ui::Kind::ListBox: applyList(static_cast<const ui::ListBox&>(c), static_cast<QListWidget&>(w)); break;
    case ui::Kind::Grid: applyGrid(static_cast<const ui::Grid&>(c), static_cast<QTableWidget&>(w)); break;
    case ui::Kind::Picture: applyPicture(static_cast<const ui::Picture&>(c), static_cast<QLabel&>(w)); break;
    case ui::Kind::Frame: {
        auto& g = static_cast<QGroupBox&>(w);
        if (g.title() != qs(c.text())) g.setTitle(qs(c.text()));
        break;
    }
    case ui::Kind::Button: {
        auto& b = static_cast<QPushButton&>(w);
        if (b.text() != qs(c.text())) b.setText(qs(c.text()));
        b.setDefault(static_cast<const ui::Button&>(c).isDefault);
        break;
    }
    case ui::Kind::Timer: break;
    }
    // Visibility is set last, so a widget is shown only after all its other state is set.
    w.setVisible(c.visible());
}

}  // namespace gui
