#include "app/ContextHelp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWhatsThis>

#include "app/DialogBuilder.h"
#include "app/Platform.h"
#include "app/QtText.h"
#include "resources/HelpTopics.h"
#include "resources/MainFormTemplate.h"

namespace {

QString TopicOrContents(const QString& topic) { return topic.isEmpty() ? TextToQString(kContentsTopic) : topic; }

void CloseMenus() {
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr; popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

int CommandOf(const QAction* action) {
    const QVariant command = action != nullptr ? action->property(kCommandIdProperty) : QVariant();
    return command.isValid() ? command.toInt() : 0;
}

// Whether a widget lies in the main window or in one of its menus.
bool InScope(const QWidget* widget, const QWidget* mainWindow) {
    for (const QWidget* window = widget->window(); window != nullptr;) {
        if (window == mainWindow) return true;
        const QWidget* parent = window->parentWidget();
        window = parent != nullptr ? parent->window() : nullptr;
    }
    return false;
}

}  // namespace

QString HelpTopicForId(int id) {
    for (const HelpTopicResource& entry : kHelpTopics) {
        if (entry.id == id) return TextToQString(entry.topic);
    }
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const AttributeRowIds& row = kAttributeRows[slot];
        if (id == row.includeBox || id == row.fieldEdit || id == row.beginEdit || id == row.endEdit) {
            return TextToQString(kAttributes[slot].helpTopic);
        }
    }
    for (const RowOptionIds& option : kRowOptions) {
        if (option.choiceList != 0 && id == option.choiceList) return TextToQString(Info(option.attribute).helpTopic);
    }
    return QString();
}

QString HelpTopicForWidget(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QString own = widget->property(kHelpTopicProperty).toString();
        if (!own.isEmpty()) return own;
        const int id = ControlId(widget);
        if (id == kStaticId) continue;
        const QString topic = HelpTopicForId(id);
        if (!topic.isEmpty()) return topic;
    }
    return QString();
}

ContextHelp::ContextHelp(Platform* platform, QWidget* mainWindow) : platform_(platform), mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() { qApp->removeEventFilter(this); }

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !InScope(widget, mainWindow_)) return false;
    auto* menu = qobject_cast<QMenu*>(widget);
    switch (event->type()) {
        case QEvent::QueryWhatsThis:
        case QEvent::WhatsThis:
            // A click in context-help mode: the control under the cursor, or its window's topic.
            if (event->type() == QEvent::WhatsThis) platform_->ShowHelp(widget->window(), TopicOrContents(HelpTopicForWidget(widget)));
            event->accept();
            return true;
        case QEvent::MouseButtonRelease:
            if (menu != nullptr && QWhatsThis::inWhatsThisMode()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (const int command = CommandOf(menu->actionAt(mouse->position().toPoint()))) {
                    QWhatsThis::leaveWhatsThisMode();
                    CloseMenus();
                    platform_->ShowHelp(mainWindow_, HelpTopicForId(command));
                    return true;
                }
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F1) break;
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if (menu != nullptr && modifiers == Qt::NoModifier) {
                const int command = CommandOf(menu->activeAction());
                const QString topic = TopicOrContents(command != 0 ? HelpTopicForId(command) : QString());
                CloseMenus();
                platform_->ShowHelp(mainWindow_, topic);
                return true;
            }
            // The main window's F1 and Shift+F1 are its accelerators.
            QWidget* window = widget->window();
            if (menu != nullptr || window == mainWindow_) break;
            if (modifiers == Qt::NoModifier) {
                QWidget* focused = QApplication::focusWidget();
                const QWidget* asked = focused != nullptr && focused->window() == window ? focused : window;
                platform_->ShowHelp(window, TopicOrContents(HelpTopicForWidget(asked)));
                return true;
            }
            if (modifiers == Qt::ShiftModifier) {
                platform_->EnterContextHelpMode();
                return true;
            }
            break;
        }
        default: break;
    }
    return false;
}
