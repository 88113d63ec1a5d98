/*
 * Finds the help topic for a window, a control or a menu command, and shows it on F1 or on a click
 * in context-help mode. ContextHelp filters the events of the whole application but acts on
 * widgets of the main window and of the menus and windows under it. HelpTopicForWidget climbs from
 * a widget to its window and asks HelpTopicFor about the ids it meets; an empty topic means that
 * none was found.
 */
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
#include "resources/SpeciesDefinitionsTemplate.h"

namespace {

QString TopicOrContents(const QString& topic) { return topic.isEmpty() ? TextToQString(kContentsTopic) : topic; }

void CloseMenus() {
    // The active popup is asked for anew after each close, since closing a submenu leaves the menu
    // that opened it as the next one.
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
         popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

// Gives 0 for no action and for one without the property. Callers take 0 as "no command", so no
// command may have that id.
int CommandOf(const QAction* action) {
    const QVariant command = action != nullptr ? action->property(kCommandIdProperty) : QVariant();
    return command.isValid() ? command.toInt() : 0;
}

// Whether a widget lies in the main window or in one of its menus.
bool InScope(const QWidget* widget, const QWidget* mainWindow) {
    // Climbs from each window to the window of its parent, so a dialog opened from another dialog
    // of the main window is in scope too. A window without a parent ends the climb.
    for (const QWidget* window = widget->window(); window != nullptr;) {
        if (window == mainWindow) return true;
        const QWidget* parent = window->parentWidget();
        window = parent != nullptr ? parent->window() : nullptr;
    }
    return false;
}

}  // namespace

QString HelpTopicFor(int window, int control) {
    // The table comes first, so an entry for a single control wins over the rules for rows of
    // controls below.
    for (const HelpTopicResource& entry : kHelpTopics) {
        if (entry.window == window && entry.control == control) return TextToQString(entry.topic);
    }
    // A window as a whole gets its topic from the table alone; leaving here keeps kWholeWindow
    // from being compared with control ids.
    if (control == kWholeWindow) return QString();
    if (window == kMainFormTemplate) {
        // The slot indexes both tables, so kAttributeRows and kAttributes have to keep the same
        // order.
        for (int slot = 0; slot < kAttributeCount; ++slot) {
            const AttributeRowIds& row = kAttributeRows[slot];
            if (control == row.includeBox || control == row.fieldEdit || control == row.beginEdit ||
                control == row.endEdit) {
                return TextToQString(kAttributes[slot].helpTopic);
            }
        }
        for (const RowOptionIds& option : kRowOptions) {
            // 0 marks an option without a choice list and must not match a control whose id is 0.
            if (option.choiceList != 0 && control == option.choiceList) {
                return TextToQString(Info(option.attribute).helpTopic);
            }
        }
    }
    if (window == kSpeciesDefinitionsTemplate) {
        for (int row = 1; row <= kSpeciesDialogRows; ++row) {
            const SpeciesRowIds ids = SpeciesRowControlIds(row);
            if (control == ids.codeBox || control == ids.listBox) return TextToQString(kSpeciesRowsTopic);
        }
    }
    return QString();
}

// Commands stand in the topic table as if they were controls of the main frame.
QString HelpTopicForCommand(int command) { return HelpTopicFor(kMainFrameResource, command); }

QString HelpTopicForWidget(const QWidget* widget) {
    // The climb ends at the widget's own window, so a dialog without a topic does not take that of
    // the window behind it. At each step a topic set on the widget itself goes before one found by
    // ids, and a control's id is looked up together with the window that holds it.
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QString own = widget->property(kHelpTopicProperty).toString();
        if (!own.isEmpty()) return own;
        QString topic;
        if (const int window = WindowId(widget); window != kNoWindowId) {
            topic = HelpTopicFor(window, kWholeWindow);
        } else if (const int control = ControlId(widget); control != kStaticId) {
            topic = HelpTopicFor(HoldingWindowId(widget), control);
        }
        if (!topic.isEmpty()) return topic;
    }
    return QString();
}

// Installed on the application object, the filter sees events before the widgets they are meant
// for. The application has to exist both here and in the destructor.
ContextHelp::ContextHelp(Platform* platform, QWidget* mainWindow) : platform_(platform), mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() { qApp->removeEventFilter(this); }

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !InScope(widget, mainWindow_)) return false;
    auto* menu = qobject_cast<QMenu*>(widget);
    switch (event->type()) {
        // QueryWhatsThis merely asks whether there is help at this place. It is accepted for any
        // widget in scope, because the contents topic serves where no other is found.
        case QEvent::QueryWhatsThis:
        case QEvent::WhatsThis:
            // A click in context-help mode: the control under the cursor, or its window's topic. The
            // mode ends with the one click that shows help; the click presses nothing.
            if (event->type() == QEvent::WhatsThis) {
                QWhatsThis::leaveWhatsThisMode();
                platform_->ShowHelp(widget->window(), TopicOrContents(HelpTopicForWidget(widget)));
            }
            event->accept();
            return true;
        case QEvent::MouseButtonRelease:
            if (menu != nullptr && QWhatsThis::inWhatsThisMode()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // An item without a command falls through to the menu's own handling. For a
                // command, returning true keeps the release from the menu, so that the click shows
                // help and does not run the command.
                if (const int command = CommandOf(menu->actionAt(mouse->position().toPoint()))) {
                    QWhatsThis::leaveWhatsThisMode();
                    CloseMenus();
                    platform_->ShowHelp(mainWindow_, HelpTopicForCommand(command));
                    return true;
                }
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F1) break;
            // The keypad flag says where the key sits and not what was held down, so it must not
            // keep F1 from counting as plain.
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if (menu != nullptr && modifiers == Qt::NoModifier) {
                // The topic is worked out before CloseMenus, while the menu still has its active
                // item. With no item active, the contents are shown.
                const int command = CommandOf(menu->activeAction());
                const QString topic = TopicOrContents(command != 0 ? HelpTopicForCommand(command) : QString());
                CloseMenus();
                platform_->ShowHelp(mainWindow_, topic);
                return true;
            }
            // The main window's F1 and Shift+F1 are its accelerators.
            QWidget* window = widget->window();
            if (menu != nullptr || window == mainWindow_) break;
            if (modifiers == Qt::NoModifier) {
                // Focus counts while it lies in the window that got the key; otherwise the
                // window's own topic is asked for.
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
    // Lets the event go on to its widget as usual.
    return false;
}
