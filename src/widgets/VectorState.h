// The processor's vector registers between the toolkit's painting and a drawing.
#pragma once

namespace vorta {

// Qt's raster painting can return with the upper halves of the AVX registers still in use. Until
// they are cleared, the SSE instructions of the drawing that follows run far slower (measured: a
// drawing of 1.5 million points took 1.5 to 1.8 times as long after three small paints). Clears
// them where the processor has them; elsewhere it does nothing.
void ClearUpperVectorState();

}  // namespace vorta
