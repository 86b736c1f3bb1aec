/*
 * Keeps the page-navigator factory that SetPageNavigatorFactory installs; null until one is set.
 */
#include "shell/view_openers.h"

namespace {
PageNavigatorFactory pageNavigatorFactory = nullptr;
}  // namespace

void SetPageNavigatorFactory(PageNavigatorFactory factory) { pageNavigatorFactory = factory; }
PageNavigatorFactory GetPageNavigatorFactory() { return pageNavigatorFactory; }
