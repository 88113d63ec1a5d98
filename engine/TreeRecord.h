#ifndef TALLYFORM_ENGINE_TREERECORD_H
#define TALLYFORM_ENGINE_TREERECORD_H

// The converted values of one record, in GRM units, ready to be written. Every value fits its
// field of the GRM tree record; the record converter checks that before it hands a record on.
struct TreeRecord {
    int plotId = 0;
    int treeId = 0;
    char treeCountText[6] = {};  // trees represented, already formatted
    int statusCode = 0;
    char speciesCode[3] = {};      // GRM species code, left-justified
    int speciesLength = 0;         // characters of speciesCode in use
    double dbh = 0.0;              // inches
    bool dbhInTenths = false;      // written as dbhTenths, without a point
    int dbhTenths = 0;             // tenths of an inch, truncated
    int dbhIncrement = 0;          // tenths of an inch
    int height = 0;                // whole feet
    int topkillHeight = 0;         // whole feet
    double heightIncrement = 0.0;  // feet
    int crownRatio = 0;            // class 0-9
    int damageCode1 = 0, severityCode1 = 0, damageCode2 = 0, severityCode2 = 0;
    int damageCode3 = 0, severityCode3 = 0;
    int valueClass = 0;
    int prescriptionCode = 0;
    bool textsPlain = false;  // every number text the conversion read was plain (ParseDecimal in
                              // base/NumberText.h): none is questionable but by its value
};

#endif
