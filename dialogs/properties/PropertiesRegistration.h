#pragma once

// The property dialogs' entry point, called by app/ and the test mains: enters the dialogs of
// the segment kinds and the circle kinds as their editors in KZPropertyEditors.
void RegisterPropertyEditors();
