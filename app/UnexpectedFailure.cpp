/*
 * Turns a captured exception into message box contents by rethrowing it locally, so that its type
 * picks the text.
 */
#include "app/UnexpectedFailure.h"

#include <new>

#include "app/QtText.h"
#include "app/ResourceText.h"

MessageRequest UnexpectedFailureMessage(const std::exception_ptr& failure) {
    MessageRequest box;
    box.title = ResourceText(kErrorTitle);
    box.icon = MessageIcon::Stop;
    box.text = ResourceText(kUnexpectedFailureMessage);
    // Rethrowing a null pointer is undefined, so an empty one gets the general text alone.
    if (!failure) return box;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // Replaces the general text, which the other handlers keep.
        box.text = ResourceText(kOutOfMemoryMessage);
        box.informativeText = ResourceText(kOutOfMemoryDetail);
    } catch (const std::exception& exception) {
        box.informativeText = TextToQString(exception.what());
    } catch (...) {}
    return box;
}
