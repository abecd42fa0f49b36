// The rule functions the registry names; each reads the sketch index and reports to the report.
#pragma once

class TSketchIndex;
class TReport;

void CheckCreateBeforeBegin(const TSketchIndex& index, TReport& report);
void CheckNeverStarted(const TSketchIndex& index, TReport& report);
void CheckPrintAfterCreate(const TSketchIndex& index, TReport& report);
void CheckWriteZero(const TSketchIndex& index, TReport& report);
void CheckSlotClash(const TSketchIndex& index, TReport& report);
void CheckTableOverrun(const TSketchIndex& index, TReport& report);
void CheckBadGlyph(const TSketchIndex& index, TReport& report);
void CheckStorage(const TSketchIndex& index, TReport& report); // const-to-ram and ram-to-progmem
void CheckNulInString(const TSketchIndex& index, TReport& report);
void CheckHexEscape(const TSketchIndex& index, TReport& report);
void CheckTallMultiline(const TSketchIndex& index, TReport& report);
