// What tests set on the property sheet beyond its API.
#pragma once

namespace vl::comctl {

enum class PageReleaseOrder {
    BeforeNcDestroy,  // the sheet gets WM_DESTROY, the pages are released, then WM_NCDESTROY
    AfterNcDestroy,   // the sheet's window is gone entirely before the pages are released
};

// For every sheet that ends from now on, in every thread.
void SetPageReleaseOrder(PageReleaseOrder order);
PageReleaseOrder GetPageReleaseOrder();

} // namespace vl::comctl
