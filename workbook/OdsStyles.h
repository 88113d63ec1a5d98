#ifndef TALLYFORM_WORKBOOK_ODSSTYLES_H
#define TALLYFORM_WORKBOOK_ODSSTYLES_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "workbook/SpreadsheetValues.h"
#include "workbook/XmlPartParser.h"

// The styles of an .ods workbook that change what a sheet reader gives: which table styles hide
// their table (table:display="false"), and which cell styles show a number padded with zeros (a
// data style of one whole number of a minimum width and nothing else). Gathered from the style
// elements of styles.xml and of content.xml's automatic styles, as their events pass; at most
// kWorkbookCellFormatLimit styles. Owned by the .ods sheet reader for one read.
class OdsStyles {
public:
    // The events of a style part outside its tables. False once there are too many styles.
    bool StartElement(const XmlName& name, const XmlAttributes& attributes);
    void EndElement();

    bool HidesTable(std::string_view tableStyle) const { return hiddenTables_.count(std::string(tableStyle)) > 0; }
    // How a number of the cell style `cellStyle` shows.
    NumberShown ShownBy(std::string_view cellStyle) const;

private:
    std::unordered_set<std::string> hiddenTables_;
    std::unordered_map<std::string, NumberShown> paddedData_;  // data styles of zeros alone, their width
    std::unordered_map<std::string, std::string> cellData_;    // the data style of each cell style

    int depth_ = 0;
    int styleDepth_ = 0;  // 0 when not in a style
    std::string styleName_;
    bool styleIsTable_ = false;
    bool styleIsNumber_ = false;
    int styleNumbers_ = 0;  // number:number elements, and other elements, of a data style
    int styleOthers_ = 0;
    NumberShown styleWidth_ = kNumberAsStored;
};

// Runs OdsStyles over a whole part that holds no table (styles.xml).
class OdsStylesHandler : public XmlHandler {
public:
    explicit OdsStylesHandler(OdsStyles* styles) : styles_(styles) {}
    void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!styles_->StartElement(name, attributes)) full = true;
    }
    void EndElement(const XmlName&) override { styles_->EndElement(); }
    void Text(std::string_view) override {}
    bool full = false;

private:
    OdsStyles* styles_;
};

#endif
