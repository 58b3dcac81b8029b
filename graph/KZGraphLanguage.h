#pragma once

// The languages the graph's default label texts come in, chosen by the user's country code.
enum class KZGraphLanguage { English, Swedish, Italian, Finnish, Dutch };

// "46" Swedish, "39" Italian, "358" Finnish, "31" and "32" Dutch, every other code English;
// codes are compared as whole texts.
KZGraphLanguage CurrentGraphLanguage();
