// The one header through which the program calls NCAR Graphics: the C
// bindings (ncargC.h) and GKS (gks.h) with their prototypes, plus
// overloads taking `const char *` for every binding whose text arguments
// are only read, so that plot code passes literals and std::string::c_str()
// without casts. Text arguments that the library writes (the value buffers
// of the ...getc routines, ENCD's output) keep `char *`.
// The Fortran entries used without a C binding are declared at the end.
#pragma once

#ifndef NeedFuncProto
#define NeedFuncProto
#endif

#include <ncarg/gks.h>
#include <ncarg/ncargC.h>

// clang-format off
//SKIP c_sfgetp int idp[8][8]
//SKIP c_sfsetp int idp[8][8]
inline void c_argeti(const char *ipn, int *ivl) { ::c_argeti(const_cast<char *>(ipn), ivl); }
// The overload is chosen by the cast. Once the name is a plain char pointer, the library's own
// prototype is the exact match, so the call leaves this wrapper. Without const_cast the argument
// would match the wrapper again and it would call itself without end. The leading :: does not
// prevent that, since both overloads live in the global namespace. The same holds for the wrappers
// below.
inline void c_argetr(const char *ipn, float *rvl) { ::c_argetr(const_cast<char *>(ipn), rvl); }
inline void c_arseti(const char *ipn, int ivl) { ::c_arseti(const_cast<char *>(ipn), ivl); }
inline void c_arsetr(const char *ipn, float rvl) { ::c_arsetr(const_cast<char *>(ipn), rvl); }
inline void c_ardbpa(int *iam, int igi, const char *lab) { ::c_ardbpa(iam, igi, const_cast<char *>(lab)); }
// The parameter name is read and can be a literal, while CUSR is the caller's buffer that the
// library fills, so it keeps its writable type. LEN is passed on unchecked and must describe the
// real size of that buffer.
inline void c_aggetc(const char *tpid, char *cusr, int len) { ::c_aggetc(const_cast<char *>(tpid), cusr, len); }
inline void c_aggetf(const char *tpid, float *fusr) { ::c_aggetf(const_cast<char *>(tpid), fusr); }
inline void c_aggeti(const char *tpid, int *iusr) { ::c_aggeti(const_cast<char *>(tpid), iusr); }
// FURA receives a group of values here, so it must have room for LURA floats. With a smaller array
// the library would write past its end.
inline void c_aggetp(const char *tpid, float *fura, int lura) { ::c_aggetp(const_cast<char *>(tpid), fura, lura); }
inline void c_aggetr(const char *tpid, float *fusr) { ::c_aggetr(const_cast<char *>(tpid), fusr); }
// Both texts are cast because setting a parameter reads the name and the value alike. Compare
// c_aggetc, where the second text is an output.
inline void c_agsetc(const char *tpid, const char *cusr) { ::c_agsetc(const_cast<char *>(tpid), const_cast<char *>(cusr)); }
inline void c_agsetf(const char *tpid, float fusr) { ::c_agsetf(const_cast<char *>(tpid), fusr); }
inline void c_agseti(const char *tpid, int iusr) { ::c_agseti(const_cast<char *>(tpid), iusr); }
// FURA is an input of LURA floats although its type is not const. The wrappers relax text
// arguments alone, so a const numeric array still needs a copy or a cast at the call.
inline void c_agsetp(const char *tpid, float *fura, int lura) { ::c_agsetp(const_cast<char *>(tpid), fura, lura); }
inline void c_agsetr(const char *tpid, float fusr) { ::c_agsetr(const_cast<char *>(tpid), fusr); }
// DSHL is an array of strings, so the constness is removed at two levels at once: of the pointers
// and of the characters they point to. An array of literals can then be passed directly. The
// wrapper makes no copy, so the strings must live at least until the call returns.
inline void c_anotat(const char *labx, const char *laby, int lbac, int lset, int ndsh, const char *const dshl[]) { ::c_anotat(const_cast<char *>(labx), const_cast<char *>(laby), lbac, lset, ndsh, const_cast<char **>(dshl)); }
// IDXY is the first dimension of a Fortran array, which is the row length in C. With Autograph's
// default layout, curve j (from 0) starts at ydra + j * idxy. With idxy 100 and npts 60 the second
// curve therefore starts at element 100, not at 60.
inline void c_ezmxy(float *xdra, float *ydra, int idxy, int many, int npts, const char *labg) { ::c_ezmxy(xdra, ydra, idxy, many, npts, const_cast<char *>(labg)); }
inline void c_ezmy(float *ydra, int idxy, int many, int npts, const char *labg) { ::c_ezmy(ydra, idxy, many, npts, const_cast<char *>(labg)); }
inline void c_ezxy(float *xdra, float *ydra, int npts, const char *labg) { ::c_ezxy(xdra, ydra, npts, const_cast<char *>(labg)); }
inline void c_ezy(float *ydra, int npts, const char *labg) { ::c_ezy(ydra, npts, const_cast<char *>(labg)); }
inline void c_cpgetc(const char *whch, char *cval, int len) { ::c_cpgetc(const_cast<char *>(whch), cval, len); }
inline void c_cpgeti(const char *whch, int *ival) { ::c_cpgeti(const_cast<char *>(whch), ival); }
inline void c_cpgetr(const char *whch, float *rval) { ::c_cpgetr(const_cast<char *>(whch), rval); }
inline void c_cpsetc(const char *whch, const char *cval) { ::c_cpsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_cpseti(const char *whch, int ival) { ::c_cpseti(const_cast<char *>(whch), ival); }
inline void c_cpsetr(const char *whch, float rval) { ::c_cpsetr(const_cast<char *>(whch), rval); }
inline void c_ctgetc(const char *whch, char *cval, int len) { ::c_ctgetc(const_cast<char *>(whch), cval, len); }
inline void c_ctgeti(const char *whch, int *ival) { ::c_ctgeti(const_cast<char *>(whch), ival); }
inline void c_ctgetr(const char *whch, float *rval) { ::c_ctgetr(const_cast<char *>(whch), rval); }
inline void c_ctsetc(const char *whch, const char *cval) { ::c_ctsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_ctseti(const char *whch, int ival) { ::c_ctseti(const_cast<char *>(whch), ival); }
inline void c_ctsetr(const char *whch, float rval) { ::c_ctsetr(const_cast<char *>(whch), rval); }
inline void c_dashdc(const char *ipat, int jcrt, int jsize) { ::c_dashdc(const_cast<char *>(ipat), jcrt, jsize); }
inline void c_dpgetc(const char *pnam, char *cval, int len) { ::c_dpgetc(const_cast<char *>(pnam), cval, len); }
inline void c_dpgeti(const char *pnam, int *ival) { ::c_dpgeti(const_cast<char *>(pnam), ival); }
inline void c_dpgetr(const char *pnam, float *rval) { ::c_dpgetr(const_cast<char *>(pnam), rval); }
inline void c_dpsetc(const char *pnam, const char *cval) { ::c_dpsetc(const_cast<char *>(pnam), const_cast<char *>(cval)); }
inline void c_dpseti(const char *pnam, int ival) { ::c_dpseti(const_cast<char *>(pnam), ival); }
inline void c_dpsetr(const char *pnam, float rval) { ::c_dpsetr(const_cast<char *>(pnam), rval); }
inline void c_mapgtc(const char *whch, char *cval, int len) { ::c_mapgtc(const_cast<char *>(whch), cval, len); }
inline void c_mapgtd(const char *whch, double *dval) { ::c_mapgtd(const_cast<char *>(whch), dval); }
inline void c_mapgti(const char *whch, int *ival) { ::c_mapgti(const_cast<char *>(whch), ival); }
inline void c_mapgtl(const char *whch, int *lval) { ::c_mapgtl(const_cast<char *>(whch), lval); }
inline void c_mapgtr(const char *whch, float *rval) { ::c_mapgtr(const_cast<char *>(whch), rval); }
inline void c_maproj(const char *str, float arg2, float arg3, float arg4) { ::c_maproj(const_cast<char *>(str), arg2, arg3, arg4); }
// Ezmap takes each of the four limits as an array of two floats, which is why they are pointers.
// The address of a lone float is too short for it.
inline void c_mapset(const char *str, float *arg2, float *arg3, float *arg4, float *arg5) { ::c_mapset(const_cast<char *>(str), arg2, arg3, arg4, arg5); }
inline void c_mapstc(const char *whch, const char *cval) { ::c_mapstc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_mapstd(const char *whch, double dval) { ::c_mapstd(const_cast<char *>(whch), dval); }
inline void c_mapsti(const char *whch, int ival) { ::c_mapsti(const_cast<char *>(whch), ival); }
inline void c_mapstl(const char *whch, int lval) { ::c_mapstl(const_cast<char *>(whch), lval); }
inline void c_mapstr(const char *whch, float rval) { ::c_mapstr(const_cast<char *>(whch), rval); }
inline void c_mdgetc(const char *whch, char *cval, int len) { ::c_mdgetc(const_cast<char *>(whch), cval, len); }
inline void c_mdgetd(const char *whch, double *dval) { ::c_mdgetd(const_cast<char *>(whch), dval); }
inline void c_mdgeti(const char *whch, int *ival) { ::c_mdgeti(const_cast<char *>(whch), ival); }
inline void c_mdgetl(const char *whch, int *lval) { ::c_mdgetl(const_cast<char *>(whch), lval); }
inline void c_mdgetr(const char *whch, float *rval) { ::c_mdgetr(const_cast<char *>(whch), rval); }
// Wrappers of functions must hand the result back as well as forward the call. One that is
// declared void would still compile here and lose the value.
inline int c_mdifnb(const char *chrs) { return ::c_mdifnb(const_cast<char *>(chrs)); }
inline int c_mdilnb(const char *chrs) { return ::c_mdilnb(const_cast<char *>(chrs)); }
inline int c_mdipan(int  iain, const char *anme) { return ::c_mdipan(iain, const_cast<char *>(anme)); }
inline void c_mdlnam(const char *flnm, int   ilvl, int  *iama) { ::c_mdlnam(const_cast<char *>(flnm), ilvl, iama); }
inline void c_mdlndr(const char *flnm, int   ilvl) { ::c_mdlndr(const_cast<char *>(flnm), ilvl); }
inline void c_mdlnri(const char *flnm) { ::c_mdlnri(const_cast<char *>(flnm)); }
// This twin of c_maproj takes doubles where that one takes floats. The same split runs through the
// limits of c_mdpset and c_mapset, and there a pointer of the wrong type does not convert.
inline void c_mdproj(const char *str, double arg2, double arg3, double arg4) { ::c_mdproj(const_cast<char *>(str), arg2, arg3, arg4); }
inline void c_mdpset(const char *str, double *arg2, double *arg3, double *arg4, double *arg5) { ::c_mdpset(const_cast<char *>(str), arg2, arg3, arg4, arg5); }
inline void c_mdsetc(const char *whch, const char *cval) { ::c_mdsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_mdsetd(const char *whch, double dval) { ::c_mdsetd(const_cast<char *>(whch), dval); }
inline void c_mdseti(const char *whch, int ival) { ::c_mdseti(const_cast<char *>(whch), ival); }
inline void c_mdsetl(const char *whch, int lval) { ::c_mdsetl(const_cast<char *>(whch), lval); }
inline void c_mdsetr(const char *whch, float rval) { ::c_mdsetr(const_cast<char *>(whch), rval); }
inline void c_mpgetc(const char *whch, char *cval, int len) { ::c_mpgetc(const_cast<char *>(whch), cval, len); }
inline void c_mpgetd(const char *whch, double *rval) { ::c_mpgetd(const_cast<char *>(whch), rval); }
inline void c_mpgeti(const char *whch, int *ival) { ::c_mpgeti(const_cast<char *>(whch), ival); }
inline void c_mpgetl(const char *whch, int *lval) { ::c_mpgetl(const_cast<char *>(whch), lval); }
inline void c_mpgetr(const char *whch, float *rval) { ::c_mpgetr(const_cast<char *>(whch), rval); }
inline int c_mpifnb(const char *chrs) { return ::c_mpifnb(const_cast<char *>(chrs)); }
inline int c_mpilnb(const char *chrs) { return ::c_mpilnb(const_cast<char *>(chrs)); }
inline int c_mpipan(int  iain, const char *anme) { return ::c_mpipan(iain, const_cast<char *>(anme)); }
inline void c_mplnam(const char *flnm, int   ilvl, int  *iama) { ::c_mplnam(const_cast<char *>(flnm), ilvl, iama); }
inline void c_mplndr(const char *flnm, int   ilvl) { ::c_mplndr(const_cast<char *>(flnm), ilvl); }
inline void c_mplnri(const char *flnm) { ::c_mplnri(const_cast<char *>(flnm)); }
inline void c_mpsetc(const char *whch, const char *cval) { ::c_mpsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_mpsetd(const char *whch, double dval) { ::c_mpsetd(const_cast<char *>(whch), dval); }
inline void c_mpseti(const char *whch, int ival) { ::c_mpseti(const_cast<char *>(whch), ival); }
inline void c_mpsetl(const char *whch, int lval) { ::c_mpsetl(const_cast<char *>(whch), lval); }
inline void c_mpsetr(const char *whch, float rval) { ::c_mpsetr(const_cast<char *>(whch), rval); }
inline void c_gflas4(int id, const char *fname) { ::c_gflas4(id, const_cast<char *>(fname)); }
inline void c_gagetc(const char *pnam, char *cval, int len) { ::c_gagetc(const_cast<char *>(pnam), cval, len); }
inline void c_gageti(const char *pnam, int *ival) { ::c_gageti(const_cast<char *>(pnam), ival); }
inline void c_gagetr(const char *pnam, float *rval) { ::c_gagetr(const_cast<char *>(pnam), rval); }
inline void c_gasetc(const char *pnam, const char *cval) { ::c_gasetc(const_cast<char *>(pnam), const_cast<char *>(cval)); }
inline void c_gaseti(const char *pnam, int ival) { ::c_gaseti(const_cast<char *>(pnam), ival); }
inline void c_gasetr(const char *pnam, float rval) { ::c_gasetr(const_cast<char *>(pnam), rval); }
inline void c_labmod(const char *fmtx, const char *fmty, int numx, int numy, int iszx, int iszy, int ixdc, int iydc, int ixor) { ::c_labmod(const_cast<char *>(fmtx), const_cast<char *>(fmty), numx, numy, iszx, iszy, ixdc, iydc, ixor); }
inline void c_hstopc(const char *iopt, const char *string, int number, int ilch) { ::c_hstopc(const_cast<char *>(iopt), const_cast<char *>(string), number, ilch); }
inline void c_hstopi(const char *string, int param1, int param2, int *icol, int lcol) { ::c_hstopi(const_cast<char *>(string), param1, param2, icol, lcol); }
inline void c_hstopl(const char *iopt) { ::c_hstopl(const_cast<char *>(iopt)); }
inline void c_hstopr(const char *iopt, float *array, int isize) { ::c_hstopr(const_cast<char *>(iopt), array, isize); }
inline void c_isgeti(const char *ipn, int *ivl) { ::c_isgeti(const_cast<char *>(ipn), ivl); }
inline void c_isgetr(const char *ipn, float *rvl) { ::c_isgetr(const_cast<char *>(ipn), rvl); }
inline void c_isseti(const char *ipn, int ivl) { ::c_isseti(const_cast<char *>(ipn), ivl); }
inline void c_issetr(const char *ipn, float rvl) { ::c_issetr(const_cast<char *>(ipn), rvl); }
inline void c_pwrzi(float x, float y, float z, const char *id, int n, int isize, int lin3, int itop, int icnt) { ::c_pwrzi(x, y, z, const_cast<char *>(id), n, isize, lin3, itop, icnt); }
inline void c_lbgeti(const char *whch, int *ival) { ::c_lbgeti(const_cast<char *>(whch), ival); }
inline void c_lbgetr(const char *whch, float *rval) { ::c_lbgetr(const_cast<char *>(whch), rval); }
// LLBS gets the two-level cast of c_anotat, while LFIN stays a plain int pointer. The lengths of
// both arrays are governed by the counts passed beside them, and nothing here checks that they
// agree.
inline void c_lblbar(int ihov, float xleb, float xreb, float ybeb, float yteb, int nbox, float wsfb, float hsfb, int *lfin, int iftp, const char *const llbs[], int nlbs, int lbab) { ::c_lblbar(ihov, xleb, xreb, ybeb, yteb, nbox, wsfb, hsfb, lfin, iftp, const_cast<char **>(llbs), nlbs, lbab); }
inline void c_lbseti(const char *whch, int ival) { ::c_lbseti(const_cast<char *>(whch), ival); }
inline void c_lbsetr(const char *whch, float rval) { ::c_lbsetr(const_cast<char *>(whch), rval); }
inline void c_ngsetr(const char *pnam, float rval) { ::c_ngsetr(const_cast<char *>(pnam), rval); }
inline void c_ngsetc(const char *cnp, const char *cvp) { ::c_ngsetc(const_cast<char *>(cnp), const_cast<char *>(cvp)); }
inline void c_nggetc(const char *cnp, char *cvp, int len) { ::c_nggetc(const_cast<char *>(cnp), cvp, len); }
inline void c_nggetr(const char *pnam, float *rval) { ::c_nggetr(const_cast<char *>(pnam), rval); }
inline void c_ngseti(const char *pnam, int ival) { ::c_ngseti(const_cast<char *>(pnam), ival); }
inline void c_nggeti(const char *pnam, int *ival) { ::c_nggeti(const_cast<char *>(pnam), ival); }
// Only FNAME is text to be read. IAT, RAT and CTAB go through as they are, so their sizes and
// contents remain the caller's duty.
inline void c_ngreop(int wkid, int conid, int itype, const char *fname, int iopt, int *iat, float *rat, int ncolrs, int nstart, Gcolr_rep *ctab) { ::c_ngreop(wkid, conid, itype, const_cast<char *>(fname), iopt, iat, rat, ncolrs, nstart, ctab); }
inline void c_ngwsym(const char *ftype, int num, float x, float y, float size, int icolor, int ialt) { ::c_ngwsym(const_cast<char *>(ftype), num, x, y, size, icolor, ialt); }
inline int c_ngpswk(const char *pstype, const char *orient, const char *color) { return ::c_ngpswk(const_cast<char *>(pstype), const_cast<char *>(orient), const_cast<char *>(color)); }
inline void c_pcgetc(const char *whch, char *cval, int len) { ::c_pcgetc(const_cast<char *>(whch), cval, len); }
inline void c_pcgeti(const char *whch, int *ival) { ::c_pcgeti(const_cast<char *>(whch), ival); }
inline void c_pcgetr(const char *whch, float *rval) { ::c_pcgetr(const_cast<char *>(whch), rval); }
// FunctionCode, at the end of the header, goes through this overload both to set its character and
// to give the former one back.
inline void c_pcsetc(const char *whch, const char *cval) { ::c_pcsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_pcseti(const char *whch, int ival) { ::c_pcseti(const_cast<char *>(whch), ival); }
inline void c_pcsetr(const char *whch, float rval) { ::c_pcsetr(const_cast<char *>(whch), rval); }
inline void c_pchiqu(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_pchiqu(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
// myheurx writes its hour labels through this call, with size 0.01, angle 0 and centring 0, which
// centres the text on the point. The position is in user coordinates and so depends on the mapping
// in force. PLOTCHAR interprets function codes in the string, so a text holding the function-code
// character itself, such as a time written with a colon, needs another character set first (see
// FunctionCode).
inline void c_plchhq(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_plchhq(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
inline void c_pcloqu(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_pcloqu(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
inline void c_plchlq(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_plchlq(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
inline void c_pcmequ(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_pcmequ(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
inline void c_plchmq(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_plchmq(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
// The pointer comes back exactly as the library gave it. The wrapper neither copies the text nor
// takes ownership of it.
inline char * c_pcpnwi(const char *whch, int ipai) { return ::c_pcpnwi(const_cast<char *>(whch), ipai); }
inline void c_sfgetc(const char *cnp, char *cvp, int len) { ::c_sfgetc(const_cast<char *>(cnp), cvp, len); }
inline void c_sfgeti(const char *cnp, int *ivp) { ::c_sfgeti(const_cast<char *>(cnp), ivp); }
inline void c_sfgetr(const char *cnp, float *rvp) { ::c_sfgetr(const_cast<char *>(cnp), rvp); }
inline void c_sfsetc(const char *cnp, const char *cvp) { ::c_sfsetc(const_cast<char *>(cnp), const_cast<char *>(cvp)); }
inline void c_sfseti(const char *cnp, int ivp) { ::c_sfseti(const_cast<char *>(cnp), ivp); }
inline void c_sfsetr(const char *cnp, float rvp) { ::c_sfsetr(const_cast<char *>(cnp), rvp); }
inline void c_wmdrrg(int n, float *x, float *y, const char *itype, int nc, float *xc, float *yc) { ::c_wmdrrg(n, x, y, const_cast<char *>(itype), nc, xc, yc); }
inline void c_wmgetc(const char *cnp, char *cvp, int len) { ::c_wmgetc(const_cast<char *>(cnp), cvp, len); }
inline void c_getusv(const char *vn, int *iv) { ::c_getusv(const_cast<char *>(vn), iv); }
// NC, the number of characters, is forwarded without being compared with the length of CH, so the
// two must be kept in step by the caller.
inline void c_pwrit(float px, float py, const char *ch, int nc, int is, int io, int ic) { ::c_pwrit(px, py, const_cast<char *>(ch), nc, is, io, ic); }
inline void c_setusv(const char *vn, int iv) { ::c_setusv(const_cast<char *>(vn), iv); }
inline void c_wtstr(float px, float py, const char *ch, int is, int io, int ic) { ::c_wtstr(px, py, const_cast<char *>(ch), is, io, ic); }
inline void c_pwrzs(float x, float y, float z, const char *id, int n, int isize, int lin3, int itop, int icnt) { ::c_pwrzs(x, y, z, const_cast<char *>(id), n, isize, lin3, itop, icnt); }
inline void c_slgeti(const char *pa, int *ival) { ::c_slgeti(const_cast<char *>(pa), ival); }
inline void c_slgetr(const char *pa, float *rval) { ::c_slgetr(const_cast<char *>(pa), rval); }
inline void c_slseti(const char *pa, int ival) { ::c_slseti(const_cast<char *>(pa), ival); }
inline void c_slsetr(const char *pa, float rval) { ::c_slsetr(const_cast<char *>(pa), rval); }
// CARDS is an array of strings, cast at two levels like the labels of c_anotat. NCARDS must not
// exceed the number of pointers in it.
inline void c_stitle(const char *const cards[], int ncards, int nyst, int nyfin, float tst, float tmv, float tfin, int mv) { ::c_stitle(const_cast<char **>(cards), ncards, nyst, nyfin, tst, tmv, tfin, mv); }
inline void c_stgeti(const char *whch, int *ival) { ::c_stgeti(const_cast<char *>(whch), ival); }
inline void c_stgetr(const char *whch, float *rval) { ::c_stgetr(const_cast<char *>(whch), rval); }
inline void c_stseti(const char *whch, int ival) { ::c_stseti(const_cast<char *>(whch), ival); }
inline void c_stsetr(const char *whch, float rval) { ::c_stsetr(const_cast<char *>(whch), rval); }
inline int c_icfell(const char *messg, int nerrf) { return ::c_icfell(const_cast<char *>(messg), nerrf); }
inline void c_q8qst4(const char *name, const char *lbrary, const char *entry, const char *vrsion) { ::c_q8qst4(const_cast<char *>(name), const_cast<char *>(lbrary), const_cast<char *>(entry), const_cast<char *>(vrsion)); }
inline void c_seter(const char *messg, int nerr, int iopt) { ::c_seter(const_cast<char *>(messg), nerr, iopt); }
inline int c_icloem(const char *messg) { return ::c_icloem(const_cast<char *>(messg)); }
inline void c_pwrzt(float x, float y, float z, const char *id, int n, int isize, int lin3, int itop, int icnt) { ::c_pwrzt(x, y, z, const_cast<char *>(id), n, isize, lin3, itop, icnt); }
inline void c_tdgeti(const char *pnam, int *ival) { ::c_tdgeti(const_cast<char *>(pnam), ival); }
inline void c_tdgetr(const char *pnam, float *rval) { ::c_tdgetr(const_cast<char *>(pnam), rval); }
inline void c_tdlbla(int   iaxs, const char *ilbl, const char *nlbl, float xat0, float xat1, float yat0, float yat1, float angd) { ::c_tdlbla(iaxs, const_cast<char *>(ilbl), const_cast<char *>(nlbl), xat0, xat1, yat0, yat1, angd); }
// Six texts need the cast here. The numeric bounds come first and the labels after them, and since
// the labels all share one type, the compiler cannot notice two of them being swapped.
inline void c_tdlbls(float umin, float vmin, float wmin, float umax, float vmax, float wmax, const char *unlb, const char *vnlb, const char *wnlb, const char *uilb, const char *vilb, const char *wilb, int   ipck) { ::c_tdlbls(umin, vmin, wmin, umax, vmax, wmax, const_cast<char *>(unlb), const_cast<char *>(vnlb), const_cast<char *>(wnlb), const_cast<char *>(uilb), const_cast<char *>(vilb), const_cast<char *>(wilb), ipck); }
inline void c_tdplch(float xpos, float ypos, const char *chrs, float size, float angd, float cntr) { ::c_tdplch(xpos, ypos, const_cast<char *>(chrs), size, angd, cntr); }
inline void c_tdseti(const char *pnam, int ival) { ::c_tdseti(const_cast<char *>(pnam), ival); }
inline void c_tdsetr(const char *pnam, float rval) { ::c_tdsetr(const_cast<char *>(pnam), rval); }
inline void c_vvgetc(const char *whch, char *cval, int len) { ::c_vvgetc(const_cast<char *>(whch), cval, len); }
inline void c_vvgeti(const char *whch, int *ival) { ::c_vvgeti(const_cast<char *>(whch), ival); }
inline void c_vvgetr(const char *whch, float *rval) { ::c_vvgetr(const_cast<char *>(whch), rval); }
inline void c_vvsetc(const char *whch, const char *cval) { ::c_vvsetc(const_cast<char *>(whch), const_cast<char *>(cval)); }
inline void c_vvseti(const char *whch, int ival) { ::c_vvseti(const_cast<char *>(whch), ival); }
inline void c_vvsetr(const char *whch, float rval) { ::c_vvsetr(const_cast<char *>(whch), rval); }
inline void c_wmgeti(const char *cnp, int *ivp) { ::c_wmgeti(const_cast<char *>(cnp), ivp); }
inline void c_wmgetr(const char *cnp, float *rvp) { ::c_wmgetr(const_cast<char *>(cnp), rvp); }
inline int c_wmgtln(const char *lab, int lablen, int ilr) { return ::c_wmgtln(const_cast<char *>(lab), lablen, ilr); }
inline void c_wmlabc(float x, float y, const char *city, const char *temps) { ::c_wmlabc(x, y, const_cast<char *>(city), const_cast<char *>(temps)); }
inline void c_wmlabs(float x, float y, const char *symtyp) { ::c_wmlabs(x, y, const_cast<char *>(symtyp)); }
inline void c_wmlabw(float x, float y, const char *label) { ::c_wmlabw(x, y, const_cast<char *>(label)); }
inline void c_wmlabt(float x, float y, const char *label, int iflg) { ::c_wmlabt(x, y, const_cast<char *>(label), iflg); }
inline void c_wmsetc(const char *cnp, const char *cvp) { ::c_wmsetc(const_cast<char *>(cnp), const_cast<char *>(cvp)); }
inline void c_wmseti(const char *cnp, int ivp) { ::c_wmseti(const_cast<char *>(cnp), ivp); }
inline void c_wmsetr(const char *cnp, float rvp) { ::c_wmsetr(const_cast<char *>(cnp), rvp); }
inline void c_wmstnm(float x, float y, const char *imdat) { ::c_wmstnm(x, y, const_cast<char *>(imdat)); }
// clang-format on

// Fortran GKS and SPPS entries (every argument by address).
extern "C" {
// These are the raw Fortran symbols, with a trailing underscore and no overloads. Their parameters
// are non-const pointers, so a constant cannot be passed: put the value in a named variable and
// give its address, even when the routine merely reads it.
void gacwk_(int *wkid);
void gdawk_(int *wkid);
void gopwk_(int *wkid, int *conid, int *wtype);
void gclwk_(int *wkid);
void guwk_(int *wkid, int *regfl);
void gclks_();
void gqops_(int *opsta);
// WKID, INDEX and TYPE are inputs, and the other four are written by the routine. Test ERRIND
// before using the colour, as a failed inquiry gives no meaningful components.
void gqcr_(int *wkid, int *index, int *type, int *errind, float *cr, float *cg, float *cb);
void gscr_(int *wkid, int *index, float *cr, float *cg, float *cb);
// X and Y each point to N floats, the corners of the polygon to fill. N is passed by address like
// everything else.
void gfa_(int *n, float *x, float *y);
// N selects one member of the set of active workstations. The call returns two different things at
// once, the size of the set in OL and the identifier of that member in WKID. The helpers further
// down each keep one of the two.
void gqacwk_(int *n, int *errind, int *ol, int *wkid);
void gqopwk_(int *n, int *errind, int *ol, int *wkid);
void gqwkc_(int *wkid, int *errind, int *conid, int *wtype);
void gqwkca_(int *wtype, int *errind, int *wkcat);
void gclrwk_(int *wkid, int *cofl);
void gstxfp_(int *font, int *prec);
// LASF is not a single flag: GKS reads an array of thirteen aspect source flags through this
// pointer.
void gsasf_(int *lasf);
void gerlog_(int *errnr, int *fctid, int *errfil);
void clsgks_();
// This NCAR shortcut opens GKS and also opens and activates a workstation, and clsgks_ undoes all
// of it. Mixing the pair with separate gopwk_ and gacwk_ calls requires care about which
// workstations are left open.
void opngks_();
// The program's own versions (zephlot/graphics/frame.cpp, gerhnd.cpp).
void frame_();
// GKS itself calls this entry when it detects an error, so the symbol name and the three pointer
// arguments must stay exactly as the library expects. A changed signature would still link, since
// C linkage carries no argument types.
void gerhnd_(int *errnr, int *fctid, int *errfil);
}

// Small queries of the GKS state used across the program.
namespace zephlot::gks {

// Operating state: 0 closed, 1 open, 2 a workstation open, 3 one active,
// 4 a segment open.
inline int operating_state() {
  // This inquiry has no error indicator and is valid even while GKS is closed. The states are
  // ordered, so a caller can compare: a value of 3 or more means that some workstation is active.
  int state = 0;
  gqops_(&state);
  return state;
}

// Number of open workstations, and the identifier of the N-th (1-based; 0
// when there is none).
inline int open_workstation_count() {
  // The first member is asked for simply because the inquiry needs a number. Its identifier lands
  // in wkid and is dropped, as the count is what matters here.
  int n = 1, errind = 0, count = 0, wkid = 0;
  gqopwk_(&n, &errind, &count, &wkid);
  // A failed inquiry counts as no workstation, so loops bounded by this count do not run at all.
  return errind == 0 ? count : 0;
}
// N is a by-value parameter, so its address can go to the Fortran routine without exposing any
// variable of the caller. The result 0 means "none", so it must not be taken for a usable
// identifier.
inline int open_workstation(int n) {
  int errind = 0, count = 0, wkid = 0;
  gqopwk_(&n, &errind, &count, &wkid);
  return errind == 0 ? wkid : 0;
}

// Number of active workstations.
inline int active_workstation_count() {
  // Same scheme as open_workstation_count, on the narrower set: a workstation must be open before
  // it can be activated, and it may be open without being active.
  int n = 1, errind = 0, count = 0, wkid = 0;
  gqacwk_(&n, &errind, &count, &wkid);
  return errind == 0 ? count : 0;
}
inline int active_workstation(int n) {
  int errind = 0, count = 0, wkid = 0;
  gqacwk_(&n, &errind, &count, &wkid);
  return errind == 0 ? wkid : 0;
}

// Whether workstation WKID is open, is active.
inline bool is_open(int wkid) {
  // The members are numbered in the library's order, unrelated to their identifiers, so they are
  // searched one by one. With workstations 1 and 3 open, is_open(3) reads 1 at n = 1, then 3 at n
  // = 2, and returns true. The count is read once, before the first step.
  for (int n = 1, count = open_workstation_count(); n <= count; ++n)
    if (open_workstation(n) == wkid) return true;
  // Also reached at once when the count is 0, for instance when the inquiry failed, so the
  // question can be asked without checking the GKS state first.
  return false;
}
inline bool is_active(int wkid) {
  // Walks the active set in the same way. An open workstation that has been deactivated gives
  // false here and true in is_open.
  for (int n = 1, count = active_workstation_count(); n <= count; ++n)
    if (active_workstation(n) == wkid) return true;
  return false;
}

// The SPPS mapping in force (viewport, window and axis mode), as GETSET
// reads it and SET restores it.
struct Mapping {
  // Viewport edges (v) come first, as fractions of the frame, then window edges (w) in user units,
  // both in the order left, right, bottom, top. The left value may exceed the right one on a
  // reversed axis, which is why hour_marks sorts the two ends before using them.
  float vl = 0.f, vr = 1.f, vb = 0.f, vt = 1.f, wl = 0.f, wr = 1.f, wb = 0.f, wt = 1.f;
  // Mode 1 is linear on both axes; the other SPPS modes make one or both logarithmic.
  int mode = 1;
};
inline Mapping getset() {
  Mapping m;
  // The nine addresses must follow the order of GETSET. Eight of them are floats, so a swapped
  // pair would compile and silently exchange edges.
  c_getset(&m.vl, &m.vr, &m.vb, &m.vt, &m.wl, &m.wr, &m.wb, &m.wt, &m.mode);
  return m;
}
// Editing a Mapping changes nothing in the plot until it is passed here. myheurx relies on this:
// it keeps the mapping of entry untouched, divides the window of a second copy by 3600 (0 to 86400
// seconds becomes 0 to 24 hours), sets that copy for the axes, then sets the first one again.
inline void set(const Mapping &m) { c_set(m.vl, m.vr, m.vb, m.vt, m.wl, m.wr, m.wb, m.wt, m.mode); }

// Line width scale and line colour in force (1 when the query fails).
inline Gdouble line_width() {
  Gint err = 0;
  Gdouble w = 1.;
  ginq_linewidth(&err, &w);
  // The initial value of w is not enough for the fallback, since a failing call might have stored
  // something in it. The error indicator decides.
  return err == 0 ? w : 1.;
}
inline int line_colour() {
  Gint err = 0, c = 1;
  ginq_line_colr_ind(&err, &c);
  return err == 0 ? c : 1;
}

// Marker types: a circle, a cross.
inline constexpr int kCircle = 4;
// These numbers are fixed by GKS: type 5 is the diagonal cross, while the upright plus sign is
// type 2.
inline constexpr int kCross = 5;

// One marker of TYPE at (X, Y) in world coordinates.
inline void marker(int type, float x, float y) {
  // The marker type remains in force after the call, so later polymarkers drawn elsewhere inherit
  // it unless they set their own. Size and colour are not touched here and come from the current
  // GKS state.
  gset_marker_type(type);
  Gpoint p{x, y};
  // The list merely points at p, a local variable, which is enough because the list is used within
  // this function alone.
  Gpoint_list list{1, &p};
  gpolymarker(&list);
}

}  // namespace zephlot::gks

namespace zephlot {

// The function-code character of PLOTCHAR set to CODE for the life of the
// object, the one in force given back at its end.
class FunctionCode {
 public:
  // The old character must be read before the new one is set, otherwise the destructor would give
  // back CODE itself. Give the object a name: an unnamed temporary is destroyed at the end of its
  // statement, before the text that needs it is drawn.
  explicit FunctionCode(char code) {
    // The size 2 is that of kept_, one character and its terminator.
    c_pcgetc("FC", kept_, 2);
    // The binding takes a C string, so the single character needs a terminating zero after it.
    const char set[2] = {code, 0};
    c_pcsetc("FC", set);
  }
  // Objects nest like a stack. With ':' in force, an outer object setting '%' and an inner one
  // setting '!' give back '%' and then ':'. The cast makes the writable array match the const
  // overload exactly, as the literal name does.
  ~FunctionCode() { c_pcsetc("FC", static_cast<const char *>(kept_)); }
  // A copy would give the character back a second time, possibly after other code had set a new
  // one, so copying and assignment are ruled out.
  FunctionCode(const FunctionCode &) = delete;
  FunctionCode &operator=(const FunctionCode &) = delete;

 private:
  // The starting value is PLOTCHAR's own default, replaced by the character in force as soon as
  // the constructor has read it.
  char kept_[2] = {':', 0};
};

}  // namespace zephlot
