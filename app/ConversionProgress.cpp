#include "app/ConversionProgress.h"

#include "app/ResourceText.h"
#include "engine/TreeDataConverter.h"

ConversionProgress::ConversionProgress(Platform* platform, QWidget* owner, TreeDataConverter* converter, int delay)
    : platform_(platform), owner_(owner), converter_(converter), delay_(delay) {
    clock_.start();
    converter_->SetProgressObserver([this](const RunProgress& progress) { OnRecords(progress.records); });
}

ConversionProgress::~ConversionProgress() { converter_->SetProgressObserver(nullptr); }

void ConversionProgress::OnRecords(long recordsProcessed) {
    if (indicator_ == nullptr) {
        if (clock_.elapsed() < delay_) return;
        indicator_ = platform_->CreateProgress(owner_, ResourceText(kProgressTitle));
    }
    indicator_->Show(recordsProcessed);
}
