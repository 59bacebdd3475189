// Compiled only so the precompiled-header donor targets have a source.
