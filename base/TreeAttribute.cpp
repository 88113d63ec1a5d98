/*
 * The fields ascend without gaps, so the first end past the column decides: column 6 gives TreeId.
 */
#include "base/TreeAttribute.h"

TreeAttribute AttributeAtColumn(int column) {
    for (const AttributeInfo& info : kAttributes) {
        if (column < info.firstColumn + info.width) return info.attribute;
    }
    return TreeAttribute::PrescriptionCode;
}
