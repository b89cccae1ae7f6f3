#pragma once
// The script that arranges a report by sheets just before it prints (on the document event
// "vornprintlayout", with the height of a sheet in the root's attribute "data-sheet-height").
//
// The printer's engine cuts a table between any two rows, through a lesson or an event that
// spans them, and leaves what stands above a table (the day's or the person's title) alone at
// the foot of a sheet when the table moves on. So every table of the class "kept-groups" prints
// as copies in parts, each kept whole on one sheet:
// - its rows come in units that are never cut: rows that a cell's row span holds together, and
//   the rows of a row group (tbody) of the class "kept"; a row of the class "kept-with-previous"
//   and the row before it;
// - a unit taller than a sheet under its titles is cut between its rows, never before a row of
//   the class "kept-with-previous" (a remark under its event); a cell that spans the cut (a
//   lesson's number over its events) is repeated at the top of the part that goes on;
// - a part holds as many units as fit what is left of its sheet; every later part starts a sheet;
//   a part that would hold only rows whose cells after the first are empty (the last, empty
//   hours of a day) is left out, as a sheet of them would show nothing;
// - a part starts a sheet of its own only below something printed: a table at the top of a
//   sheet stays there; line breaks and empty elements before a part that starts a sheet are not
//   printed, as they would otherwise fill a sheet of their own;
// - the nearest element before the table (among its siblings, or its block's where the table
//   stands alone in a block that the screen lays out late, see screen_lazy_block.h) of the class
//   "sheet-head" names what the table shows: it goes on with the table's first part when no
//   other such table (alone in its block or not) lies between them, so that it never stands
//   alone, and it is repeated above every part that starts a sheet;
// - a row group of the class "section-head" (a section's caption and column header) is kept with
//   the unit that follows it and repeated at the top of a part that goes on with its section;
// - every part is a copy of the table with its own rows only, whose columns are fixed at the
//   widths the whole table has (in either reading direction), so that all parts keep the
//   table's columns, its width and its place on the sheet.
// The rows are measured in the columns the parts will have, with their text spaced a little
// wider: print's text runs a little wider than the screen measures it, and a cell that wraps a
// line more in print would make its part taller than its sheet. Only the cells whose text, so
// widened, could reach their edge are spaced (and those holding more than bold, italic and line
// breaks): the others keep their lines either way, and spacing every cell had the engine shape
// all the text of the tables anew.
// A table of the class "kept-columns" wider than the widest sheet (the root's attribute
// "data-sheet-width" on the document event "vornprintcolumns", which comes first) prints, in
// its place, as copies of the class "column-part" that each hold its first column, which names
// the rows, and as many of its other columns as fit that sheet, cut where no cell spans the cut
// where one can; a cell spanning a cut all the same goes into both parts, spanning its columns
// in each. So a wide table goes on over further sheets at the size chosen, its rows named on
// every sheet, where it would otherwise be shrunk to the sheet's width. No column takes more than
// a third of the sheet: a table that wide has each column as narrow as its longest word, and a
// cell of a column held to that third wraps a longer word anywhere (a long name without a break
// would otherwise take most of a sheet, beside the first column or in it, a lesson column a sheet). The table itself is
// then of the class "columns-replaced", which print does not show; the parts are tables of their
// own, which the sheets are then arranged for as above, so that a title before the table goes
// with the first part and is repeated where a later part starts a sheet.
// Where a table starts on its sheet follows from the page's own page breaks (in the markup's
// spelling or as the style is written again once a script sets a property) and the parts made
// before it, measured from the top of the page in the units of the page's body, whose zoom (the
// report's zoom) the sheet's height is scaled by. The screen keeps the page as it is; the copies
// show in print only.
inline constexpr const wchar_t* kPrintedSheetsScript =
    // Written without "<" and "&", which the page's markup would take for its own.
    LR"js(document.addEventListener('vornprintcolumns',function(){
var root=document.documentElement,body=document.body,room=parseFloat(root.getAttribute('data-sheet-width'));
document.querySelectorAll('.column-part,.kept-groups-part').forEach(function(made){made.remove();});
document.querySelectorAll('.columns-replaced,.print-replaced').forEach(function(e){e.classList.remove('columns-replaced','print-replaced');});
if(!(room>0))return;
var style=getComputedStyle(body),zoom=parseFloat(style.zoom)||1;
var across=room-((parseFloat(style.marginLeft)||0)+(parseFloat(style.marginRight)||0))*zoom-16;
var plans=[];
document.querySelectorAll('table.kept-columns').forEach(function(table){
var box=table.getBoundingClientRect();if(!box.width||!table.offsetWidth)return;
var scale=zoom*table.offsetWidth/box.width;if(!(box.width*scale>across))return;
var rows=Array.from(table.rows),taken=[],edges=[],crossed=[],sample=[],grid=new Map(),rtl=getComputedStyle(table).direction==='rtl';
rows.forEach(function(row,r){var c=0,own=[];taken[r]=taken[r]||[];grid.set(row,own);
Array.from(row.cells).forEach(function(cell){
while(taken[r][c])++c;
var at=cell.getBoundingClientRect();
if(edges[c]===undefined)edges[c]=rtl?at.right:at.left;
if(edges[c+cell.colSpan]===undefined)edges[c+cell.colSpan]=rtl?at.left:at.right;
for(var x=c+1;x!==c+cell.colSpan;++x)crossed[x]=true;
own.push({col:c,span:cell.colSpan});if(cell.colSpan===1)if(!sample[c])sample[c]=cell;
for(var y=r;y!==r+Math.max(1,cell.rowSpan);++y){taken[y]=taken[y]||[];for(var x=c;x!==c+cell.colSpan;++x)taken[y][x]=true;}
c+=cell.colSpan;});});
var n=edges.length-1;if(!(n>2))return;
for(var c=1;n>=c;++c)if(edges[c]===undefined)edges[c]=edges[c-1];
var widths=[],bounds=[],sums=[0];
for(var c=0;n>c;++c)widths[c]=Math.abs(edges[c+1]-edges[c])*scale;
for(var c=0;n>c;++c)if(widths[c]>across/3)widths[c]=bounds[c]=across/3;
for(var c=0;n>c;++c)sums[c+1]=sums[c]+widths[c];
function wide(a,b){return sums[b]-sums[a];}
var named=wide(0,1),parts=[];
for(var from=1;n>from;){var to=from+1;
while(n>to){if(named+wide(from,to+1)>across)break;++to;}
if(n>to){var clean=to;while(clean>from+1){if(!crossed[clean])break;--clean;}if(!crossed[clean])to=clean;}
parts.push([from,to]);from=to;}
var held=[];bounds.forEach(function(bound,c){var edge=1;
if(sample[c]){var style=getComputedStyle(sample[c]);
['paddingLeft','paddingRight','borderLeftWidth','borderRightWidth'].forEach(function(side){edge+=parseFloat(style[side])||0;});}
held[c]=Math.max(8,bound/zoom-edge);});
if(parts.length>1||bounds.length)plans.push({table:table,grid:grid,parts:parts,held:held});});
plans.forEach(function(plan){
var table=plan.table,after=table.parentNode.classList.contains('screen-lazy')?table.parentNode:table;
plan.parts.forEach(function(part){
var copy=table.cloneNode(false);copy.classList.remove('kept-columns');copy.classList.add('column-part');
Array.from(table.children).forEach(function(section){
if(!section.rows){copy.appendChild(section.cloneNode(true));return;}
var made=section.cloneNode(false);
Array.from(section.rows).forEach(function(row){var line=row.cloneNode(false),own=plan.grid.get(row);
Array.from(row.cells).forEach(function(cell,i){var g=own[i];
var kept=Math.max(0,Math.min(g.col+g.span,1)-g.col)+Math.max(0,Math.min(g.col+g.span,part[1])-Math.max(g.col,part[0]));
if(!kept)return;var made=cell.cloneNode(true);if(made.colSpan!==kept)made.colSpan=kept;line.appendChild(made);
var bound=g.span===1?plan.held[g.col]:undefined;if(bound===undefined)return;
var held=document.createElement('div');held.style.cssText='width:'+bound+'px;overflow-wrap:anywhere;';
while(made.firstChild)held.appendChild(made.firstChild);made.appendChild(held);});
made.appendChild(line);});
copy.appendChild(made);});
after.after(copy);after=copy;});
table.classList.add('columns-replaced');});
});
document.addEventListener('vornprintlayout',function(){
var root=document.documentElement,body=document.body,sheet=parseFloat(root.getAttribute('data-sheet-height'));
document.querySelectorAll('.kept-groups-part').forEach(function(made){made.remove();});
document.querySelectorAll('.print-replaced').forEach(function(e){e.classList.remove('print-replaced');});
var zoom=parseFloat(getComputedStyle(body).zoom)||1,probe=document.querySelector('table.kept-groups'),shown=1;
if(probe)if(probe.offsetHeight)shown=probe.getBoundingClientRect().height/probe.offsetHeight;
var scale=zoom/shown;sheet/=scale;
var slack=(8+sheet*scale/100)/scale,topGap=(parseFloat(getComputedStyle(body).marginTop)||0)+2;
var mark=document.createElement('div');mark.style.cssText='position:absolute;top:0;left:0;width:0;height:0;';
body.appendChild(mark);var origin=mark.getBoundingClientRect().top;mark.remove();
function inPlace(e){var p=e.parentNode;return p.classList.contains('screen-lazy')?p:e;}
function margin(e,side){return parseFloat(getComputedStyle(e)['margin'+side])||0;}
function top(e){return e.getBoundingClientRect().top-origin;}
function bottom(e){return e.getBoundingClientRect().bottom-origin;}
var measured=[];
document.querySelectorAll('table.kept-groups').forEach(function(table){
var box=table.getBoundingClientRect();if(!box.height)return;
var rows=Array.from(table.rows);
var taken=[],edges=[],rtl=getComputedStyle(table).direction==='rtl';
rows.forEach(function(row,r){var c=0;taken[r]=taken[r]||[];
Array.from(row.cells).forEach(function(cell){
while(taken[r][c])++c;
var at=cell.getBoundingClientRect();
if(edges[c]===undefined)edges[c]=rtl?at.right:at.left;
if(edges[c+cell.colSpan]===undefined)edges[c+cell.colSpan]=rtl?at.left:at.right;
for(var y=r;y!==r+Math.max(1,cell.rowSpan);++y){taken[y]=taken[y]||[];for(var x=c;x!==c+cell.colSpan;++x)taken[y][x]=true;}
c+=cell.colSpan;});});
for(var c=1;edges.length>c;++c)if(edges[c]===undefined)edges[c]=edges[c-1];
table.vornEdges=edges;table.vornScale=table.offsetWidth?box.width/table.offsetWidth:1;table.vornWidth=table.offsetWidth;
measured.push({table:table,layout:table.style.tableLayout,width:table.style.width});});
function columnsOf(table){var columns=document.createElement('colgroup');
for(var c=0;table.vornEdges.length>c+1;++c){var col=document.createElement('col');
col.style.width=Math.abs(table.vornEdges[c+1]-table.vornEdges[c])/table.vornScale+'px';columns.appendChild(col);}
return columns;}
var range=document.createRange(),spaced=[],plain={B:1,STRONG:1,I:1,EM:1,U:1,BR:1};
measured.forEach(function(m){var s=m.table.vornScale;Array.from(m.table.querySelectorAll('td')).forEach(function(cell){
var text=cell.textContent;if(!text)return;
if(Array.from(cell.getElementsByTagName('*')).some(function(e){return !plain[e.tagName];})){
spaced.push(cell);Array.from(cell.getElementsByTagName('td')).forEach(function(inner){spaced.push(inner);});return;}
var style=getComputedStyle(cell);range.selectNodeContents(cell);
var room=(cell.clientWidth-(parseFloat(style.paddingLeft)||0)-(parseFloat(style.paddingRight)||0))*s;
if(range.getBoundingClientRect().width+text.length*0.015*(parseFloat(style.fontSize)||0)*s+2>room)spaced.push(cell);});});
var spacing=document.createElement('style');
spacing.textContent='table.kept-groups td.print-spaced{letter-spacing:0.015em;}';document.head.appendChild(spacing);
spaced.forEach(function(cell){cell.classList.add('print-spaced');});
measured.forEach(function(m){var columns=columnsOf(m.table);columns.className='print-measure';
m.table.insertBefore(columns,m.table.firstChild);m.table.style.tableLayout='fixed';m.table.style.width=m.table.vornWidth+'px';});
var starts=[0];
document.querySelectorAll('[style*="break-after:page"],[style*="break-after: page"]').forEach(function(e){if(e.getBoundingClientRect().height)starts.push(bottom(e));});
document.querySelectorAll('[style*="break-before:page"],[style*="break-before: page"]').forEach(function(e){if(e.getBoundingClientRect().height)starts.push(top(e)-margin(e,'Top'));});
starts.sort(function(a,b){return a-b;});
var plans=[];
document.querySelectorAll('table.kept-groups').forEach(function(table){
var box=table.getBoundingClientRect();if(!box.height)return;
var head=null,travels=true;
for(var e=inPlace(table).previousElementSibling;e;e=e.previousElementSibling){
if(e.classList.contains('columns-replaced'))continue;
if(e.classList.contains('sheet-head')){head=e;break;}
if(e.matches('table.kept-groups')||e.classList.contains('screen-lazy')&&e.querySelector('table.kept-groups:not(.columns-replaced)'))travels=false;}
if(!head)travels=false;
var rows=Array.from(table.rows),first=table.tHead?table.tHead.rows.length:0,units=[],unit=null,reach=-1;
for(var r=first;r!==rows.length;++r){
var row=rows[r],group=row.parentNode,joins=false;
if(unit){if(!(r>reach))joins=true;else if(group.classList.contains('kept'))joins=unit.group===group;
if(row.classList.contains('kept-with-previous'))joins=true;}
if(!joins){unit={first:r,last:r,group:group,section:group.classList.contains('section-head'),part:-1};units.push(unit);}
unit.last=r;
Array.from(row.cells).forEach(function(cell){var end=r+cell.rowSpan-1;if(end>reach)reach=end;});}
function heightOf(u){return rows[u.last].getBoundingClientRect().bottom-rows[u.first].getBoundingClientRect().top;}
units.forEach(function(u){u.height=heightOf(u);});
var rowsTop=units.length?rows[units[0].first].getBoundingClientRect().top:box.bottom;
var rowsBottom=units.length?rows[units[units.length-1].last].getBoundingClientRect().bottom:box.bottom;
var plan={table:table,head:head,travels:travels,top:box.top-origin,bottom:box.bottom-origin,
headTop:head?top(head)-margin(head,'Top'):0,
headHeight:head?head.getBoundingClientRect().height+margin(head,'Top')+margin(head,'Bottom'):0,
frame:(rowsTop-box.top)+(box.bottom-rowsBottom)};
var cells=[],taken=[];
rows.forEach(function(row,r){var c=0;taken[r]=taken[r]||[];
Array.from(row.cells).forEach(function(cell,i){
while(taken[r][c])++c;
cells.push({row:r,col:c,index:i,end:r+Math.max(1,cell.rowSpan)-1});
for(var y=r;y!==r+Math.max(1,cell.rowSpan);++y){taken[y]=taken[y]||[];for(var x=c;x!==c+cell.colSpan;++x)taken[y][x]=true;}
c+=cell.colSpan;});});
var sectionHeight=0;
units.forEach(function(u){if(u.section)if(u.height>sectionHeight)sectionHeight=u.height;});
var capacity=sheet-slack-plan.frame-plan.headHeight-sectionHeight,split=[];
units.forEach(function(u){
if(u.section||u.first===u.last||!(u.height>capacity)){split.push(u);return;}
var sub=null;
for(var r=u.first;!(r>u.last);++r){
if(!sub||!rows[r].classList.contains('kept-with-previous')){
sub={first:r,last:r,group:u.group,section:false,part:-1,goesOn:r!==u.first};split.push(sub);}
sub.last=r;}});
units=split;
units.forEach(function(u){if(u.goesOn!==undefined)u.height=heightOf(u);
u.blank=true;
for(var r=u.first;!(r>u.last);++r)Array.from(rows[r].cells).forEach(function(cell,i){
if(i)if(cell.textContent.trim())u.blank=false;});
if(u.section)u.blank=false;});
plan.units=units;plan.cells=cells;plans.push(plan);});
spacing.remove();spaced.forEach(function(cell){cell.classList.remove('print-spaced');});
measured.forEach(function(m){m.table.querySelector('colgroup.print-measure').remove();
m.table.style.tableLayout=m.layout;m.table.style.width=m.width;});
var at=0,anchorY=0,anchorOffset=0;
function offsetAt(y){
for(;at!==starts.length;++at){if(starts[at]>y)break;if(!(anchorY>starts[at])){anchorY=starts[at];anchorOffset=0;}}
var offset=anchorOffset+y-anchorY;
while(offset>sheet)offset-=sheet;
return offset;}
plans.forEach(function(plan){
var offset=offsetAt(plan.travels?plan.headTop:plan.top),units=plan.units;
var parts=[],part=null,used=0,room=0,section=null;
function open(breakBefore){
part={units:[],section:null,breakBefore:breakBefore,head:false,used:0};parts.push(part);
var onTop=breakBefore||!(offset>topGap),headSpace=0;
if(parts.length===1){part.head=plan.travels||(breakBefore?!!plan.head:false);
headSpace=plan.travels?plan.top-plan.headTop:(part.head?plan.headHeight:0);}
else{part.head=!!plan.head;headSpace=part.head?plan.headHeight:0;}
room=sheet-slack-(onTop?0:offset);used=plan.frame+headSpace;}
open(false);
var dropped=false;
units.forEach(function(u,k){
if(dropped)return;
var need=u.height;if(u.section)if(k+1!==units.length)need+=units[k+1].height;
if(used+need>room){
if(part.units.length){
if(units.slice(k).every(function(v){return v.blank;})){dropped=true;return;}
open(true);if(!u.section)if(section){part.section=section;used+=section.height;}}
else if(parts.length===1)if(!(part.breakBefore||!(offset>topGap))){parts.pop();open(true);}}
if(u.section)section=u;
u.part=parts.length-1;part.units.push(u);used+=u.height;part.used=used;});
anchorY=plan.bottom;anchorOffset=(parts.length>1||part.breakBefore)?used:offset+used;
var table=plan.table,after=table,last=parts.length-1,rows=Array.from(table.rows);
parts.forEach(function(part,p){
var box=document.createElement('div');box.className='print-only kept-groups-part';
box.style.cssText=(part.used>sheet?'':'break-inside:avoid;page-break-inside:avoid;')+(part.breakBefore?'break-before:page;page-break-before:always;':'');
if(p===last){box.style.breakAfter=table.style.breakAfter;box.style.pageBreakAfter=table.style.pageBreakAfter;}
if(part.head){var named=plan.head.cloneNode(true);named.classList.remove('print-replaced');box.appendChild(named);}
var kept=rows.map(function(){return true;});
units.forEach(function(u){if(u.part===p||u===part.section)return;
for(var r=u.first;!(r>u.last);++r)kept[r]=false;});
var copy=table.cloneNode(false),into=new Map([[table,copy]]),copyRows=[];
Array.from(table.childNodes).forEach(function(child){if(child.tagName==='TR')return;
var made=child.cloneNode(!child.rows);into.set(child,made);copy.appendChild(made);});
rows.forEach(function(row,r){if(!kept[r])return;copyRows[r]=row.cloneNode(true);into.get(row.parentNode).appendChild(copyRows[r]);});
copy.classList.remove('kept-groups');copy.style.breakAfter='';copy.style.pageBreakAfter='';
copy.style.tableLayout='fixed';copy.style.width=table.vornWidth+'px';
copy.insertBefore(columnsOf(table),copy.firstChild);
var going=part.units.find(function(u){return !u.section;});
if(going)if(going.goesOn){var at=going.first,row=copyRows[at];
var own=plan.cells.filter(function(c){return c.row===at;}),ownCells=Array.from(row.cells);
plan.cells.filter(function(c){if(at>c.row)return !(at>c.end);return false;}).sort(function(a,b){return a.col-b.col;}).forEach(function(c){
var made=rows[c.row].cells[c.index].cloneNode(true);made.rowSpan=c.end-at+1;
var next=own.find(function(o){return o.col>c.col;});
row.insertBefore(made,next?ownCells[next.index]:null);});}
box.appendChild(copy);after.after(box);after=box;});
table.classList.add('print-replaced');if(plan.travels)plan.head.classList.add('print-replaced');});
document.querySelectorAll('.kept-groups-part').forEach(function(box){
if(!box.style.breakBefore)return;
for(var e=box.previousSibling;e;e=e.previousSibling){
if(e.nodeType===3){if(e.textContent.trim())break;continue;}
if(e.nodeType!==1)continue;
if(e.classList.contains('print-replaced'))continue;
if(e.tagName!=='BR')if(e.textContent.trim()||e.querySelector('table,img,hr'))break;
e.classList.add('print-replaced');}});
});)js";
