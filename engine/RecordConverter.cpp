#include "engine/RecordConverter.h"

#include "base/TreeAttribute.h"

void RecordConverter::StartTreeNumbers(long recordsBefore) {
    // The numbers run from 1 to the tree id's limit and start again.
    const long limit = Info(TreeAttribute::TreeId).upperLimit;
    treeCounter_ = recordsBefore <= 0 ? 0 : static_cast<int>((recordsBefore - 1) % limit + 1);
}
