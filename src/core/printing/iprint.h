#pragma once
// A report source: every window that prints lays its report out on the preview's page printer.

namespace kontorix {

class Seitendrucker;

class IPrint {
public:
    virtual ~IPrint() = default;
    /// Lays the whole report out (StartReport ... FinishReport).
    virtual void BerichtErstellen(Seitendrucker& drucker) = 0;
    /// Writes the page head; runs whenever the page printer starts a page.
    virtual void SeitenKopf(Seitendrucker& drucker) = 0;
};

} // namespace kontorix
