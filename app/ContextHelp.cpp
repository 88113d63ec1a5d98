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
            return TextToQString(kRowHelpTopics[slot]);
        }
    }
    for (const RowOptionIds& option : kRowOptions) {
        if (option.choiceList != 0 && id == option.choiceList) return TextToQString(kRowHelpTopics[Slot(option.attribute)]);
    }
    return QString();
}

QString HelpTopicForWidget(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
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
        case QEvent::WhatsThis: {
            // A click in context-help mode: the control under the cursor, or the form's own topic.
            QString topic = HelpTopicForWidget(widget);
            if (topic.isEmpty()) topic = TextToQString(kContentsTopic);
            if (event->type() == QEvent::WhatsThis) platform_->ShowHelp(mainWindow_, topic);
            event->accept();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (menu != nullptr && QWhatsThis::inWhatsThisMode()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (const int command = CommandOf(menu->actionAt(mouse->position().toPoint()))) {
                    QWhatsThis::leaveWhatsThisMode();
                    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
                         popup = QApplication::activePopupWidget()) {
                        popup->close();
                    }
                    platform_->ShowHelp(mainWindow_, HelpTopicForId(command));
                    return true;
                }
            }
            break;
        case QEvent::KeyPress:
            if (menu != nullptr && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
                const int command = CommandOf(menu->activeAction());
                QString topic = command != 0 ? HelpTopicForId(command) : QString();
                if (topic.isEmpty()) topic = TextToQString(kContentsTopic);
                for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
                     popup = QApplication::activePopupWidget()) {
                    popup->close();
                }
                platform_->ShowHelp(mainWindow_, topic);
                return true;
            }
            break;
        default: break;
    }
    return false;
}
