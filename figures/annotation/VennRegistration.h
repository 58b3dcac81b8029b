#pragma once

// The Venn diagrams, entered through the diagrams' entry points.
void RegisterVennClasses();
void RegisterVennKinds();
void RegisterVennStrings();
