#pragma once
// TvfVIEW03LNV: "Vehicle Information", the vehicles of SelectedLoan as
// service prints them (its view TvfVIEW03LN), under Ornavel's name.
#include "service/VIEW03LN.h"

namespace ornavel {

class TvfVIEW03LNV : public ::TvfVIEW03LN {
public:
    TvfVIEW03LNV(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : ::TvfVIEW03LN(app, dm, vars, parent) {
        setObjectName(QStringLiteral("vfVIEW03LNV"));
    }
};

} // namespace ornavel
