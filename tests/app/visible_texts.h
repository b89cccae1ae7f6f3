#pragma once
// Every text the program's windows show at this moment, each with the window that shows it: the
// titles of the visible top-level windows, the texts of the native controls (labels, buttons,
// fields, every item of a list, tree or combo box, tab captions), what the windows of our own
// classes draw when painted afresh, and the page text of each browser view on show.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/drawn_text_listener.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_record.h"
#include "platform/ui/wnd.h"

struct ShownText {
    std::string where;
    QString text;
};

namespace visible_texts {

// The class of our own window behind the widget (or of the nearest one above it), else the Qt
// class, with the window's text where it has one.
inline std::string Describe(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const HWND h = vorn_ui::RecordOfWidget(w);
        const CWnd* wnd = h ? CWnd::FromHandlePermanent(h) : nullptr;
        if (!wnd) continue;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*wnd).name(), nullptr, nullptr, &status),
                                                   std::free);
        std::string described = status == 0 && name ? name.get() : typeid(*wnd).name();
        if (w != widget) described += " > " + std::string(widget->metaObject()->className());
        return described;
    }
    return widget->metaObject()->className();
}

inline void AddModelTexts(const QAbstractItemModel* model, const QModelIndex& parent, const std::string& where,
                          std::vector<ShownText>& texts) {
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            texts.push_back({where, index.data(Qt::DisplayRole).toString()});
            if (column == 0 && model->hasChildren(index)) AddModelTexts(model, index, where, texts);
        }
}

inline QString PageText(QWebEngineView* view) {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& plain) {
        text = plain;
        done = true;
    });
    vorn_test::ProcessEventsUntil([&] { return done; });
    return text;
}

}  // namespace visible_texts

// Of the top-level window given, or (null) of every one on show.
inline std::vector<ShownText> VisibleTexts(const QWidget* only = nullptr) {
    using namespace visible_texts;
    vorn_test::ProcessEvents();
    std::vector<ShownText> texts;
    std::string painter;
    const vorn_ui::DrawnTextListener before = vorn_ui::ListenToDrawnText(
        [&](const QString& text) { texts.push_back({painter, text}); });
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || (only && top != only)) continue;
        texts.push_back({"title of " + Describe(top), top->windowTitle()});
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            if (!w->isVisible()) continue;
            const std::string where = Describe(w);
            if (const HWND h = vorn_ui::RecordOfWidget(w); h && vorn_ui::IsLive(h)) {
                painter = "painted by " + where;
                vorn_ui::InvalidateAll(h, true);
                vorn_ui::RunPaintCycle(h);
            }
            if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back({where, label->text()});
            if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.push_back({where, button->text()});
            if (auto* field = qobject_cast<QLineEdit*>(w)) texts.push_back({where, field->text()});
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) texts.push_back({where + " item", combo->itemText(i)});
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i) texts.push_back({where + " tab", tabs->tabText(i)});
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
                AddModelTexts(view->model(), view->rootIndex(), where + " row", texts);
            if (auto* browser = qobject_cast<QWebEngineView*>(w)) texts.push_back({where + " page", PageText(browser)});
        }
    }
    vorn_ui::ListenToDrawnText(before);
    return texts;
}
