/*
 * Hands a field and its name to the visitor `v` in scope: FIELD(fil) becomes v("fil", fil).
 */
#pragma once
#define FIELD(f) v(#f, f)
