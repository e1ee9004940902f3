// The cheque printer on a QPrinter: the layout's font, size and orientation,
// centimetres from the printable area's top-left corner, one job per cheque
// (each BeginCheque starts a document on the printer, EndCheque ends it).
// Read next: ChequePrintRules.h.
#pragma once

#include <memory>

#include <QFont>
#include <QPainter>

#include "app/accounts/ChequePrintRules.h"

class QPrinter;

namespace veltrano {

class QtChequePrinter : public ChequePrinter {
public:
    // `printer` is not owned and must outlive this object.
    explicit QtChequePrinter(QPrinter& printer);
    ~QtChequePrinter() override;

    bool Setup(const std::string& fontName, double fontSize, int paperLayout) override;
    double TextWidthCm(const std::string& text) override;
    bool BeginCheque() override;
    void Print(const PlacedChequeText& text) override;
    bool EndCheque() override;

    // The jobs ended so far.
    int Jobs() const { return jobs_; }

private:
    double DotsPerCm() const;

    QPrinter& printer_;
    QFont font_;
    QPainter painter_;
    int jobs_ = 0;
};

}  // namespace veltrano
